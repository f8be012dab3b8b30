#include "TForm1.h"
// Placeholder bodies until the shell lands.
void TForm1::LoadSettings() {}
bool TForm1::SaveSettings() { return true; }
void TForm1::UpdateAutostart(bool, bool) {}
void TForm1::UpdateControlStates() {}
void TForm1::MarkChanged(bool) {}
void TForm1::BtOkClick() {}
void TForm1::BtApplyClick() {}
void TForm1::BtCancelClick() {}
void TForm1::RBAutomationClick() {}
void TForm1::RBManualClick() {}
void TForm1::ChkBWindowsStartUpClick() {}
void TForm1::ChkBDefaultColorClick() {}
void TForm1::BtColor1Click() {}
void TForm1::BtColor2Click() {}
