#pragma once
// The grey levels of the colour and line tests, by difficulty index d and task step k.

// 150 + 4d; the first task's stimulus differs from the background by 255 - BaseLevel levels.
int BaseLevelOf(int ADifficulty);
// Contrast lost per task: (255 - BaseLevel) / ((20 - d) div 2 + 21), in double precision.
double LevelStepOf(int ADifficulty);
// nearest(k x step), halves to even. The product is formed in extended precision from the
// stored double, so a product just beside a half rounds the way the exact value lies.
int StimulusShift(int AK, double ALevelStep);
