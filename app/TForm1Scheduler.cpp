#include "TForm1.h"
// Placeholder bodies until the scheduler lands.
void TForm1::SetIntervalTimer(bool) {}
void TForm1::TmMainProcTimer() {}
void TForm1::TmUserIdleTimer() {}
void TForm1::MinimizeForegroundWindow() {}
void TForm1::RequestStop() {}
void TForm1::BtStartVisualizationClick() {}
void TForm1::BtStopVisualizationClick() {}
void TForm1::Start1Click() {}
void TForm1::Stop1Click() {}
void TForm1::Automation1Click() {}
