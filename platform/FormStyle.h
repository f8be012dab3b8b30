#pragma once
// The look the program's forms share: group boxes draw their caption on the frame's top line,
// as the layouts were designed for, instead of above it, so that controls placed near a group
// box's top stay inside its frame.
class QWidget;

void ApplyFormStyle(QWidget* AForm);
