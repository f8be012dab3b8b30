#include "TForm1.h"
// Placeholder bodies until the shell lands.
void TForm1::TrayCallback(std::intptr_t) {}
void TForm1::ShowMainWindow1Click() {}
void TForm1::EyesExamination1Click() {}
void TForm1::About1Click() {}
void TForm1::BtAboutClick() {}
void TForm1::ShowHelp() {}
void TForm1::OpenMakerSite() {}
