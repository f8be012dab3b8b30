#include "TForm1.h"
// Placeholder bodies until the shell lands.
TForm1* Form1 = nullptr;
TForm1::TForm1(const QStringList& AArguments) : Arguments(AArguments) { Form1 = this; }
TForm1::~TForm1() { Form1 = nullptr; }
void TForm1::FormCreate() {}
void TForm1::FormDestroy() {}
void TForm1::Exit2Click() {}
void TForm1::BtQuitClick() {}
void TForm1::ShowMainWindow() { show(); }
void TForm1::HideMainWindow() { hide(); }
bool TForm1::MainWindowVisible() const { return isVisible(); }
void TForm1::WindowProc(const TMessage&) {}
void TForm1::closeEvent(QCloseEvent*) {}
void TForm1::paintEvent(QPaintEvent*) {}
void TForm1::keyPressEvent(QKeyEvent*) {}
void TForm1::moveEvent(QMoveEvent*) {}
