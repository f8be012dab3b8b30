#include "TSequencer.h"
// Placeholder bodies until the engine lands.
TSequencer::TSequencer() = default;
TSequencer::~TSequencer() = default;
void TSequencer::StartVisualization() {}
void TSequencer::ContinueVisualization(bool) {}
void TSequencer::RunQueue(TFigureList&, std::vector<QString>&, int, int, int) {}
void TSequencer::LoadScript(TFigureList&, std::vector<QString>&, const QString&) {}
void TSequencer::ScaleRect(int&, int&, int&, int&) {}
void TSequencer::ScaleCenter(TPoint&, int&, int&) {}
void TSequencer::TmProcessorTimer() {}
void TSequencer::TmProcessorStopTimer() {}
void TSequencer::TmPauseTimer() {}
