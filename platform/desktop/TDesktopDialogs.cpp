#include "TDesktopDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>

namespace {

QString ApplicationTitle() {
  return QGuiApplication::applicationDisplayName();
}

int RunBox(QMessageBox::Icon AIcon, const QString& ATitle, const QString& AText,
           QMessageBox::StandardButtons AButtons) {
  QMessageBox Box(AIcon, ATitle, AText, AButtons);
  Box.setTextFormat(Qt::PlainText);
  return Box.exec();
}

} // namespace

void TDesktopDialogs::ShowMessage(const QString& AText) {
  RunBox(QMessageBox::NoIcon, ApplicationTitle(), AText, QMessageBox::Ok);
}

bool TDesktopDialogs::Confirm(const QString& AText) {
  return RunBox(QMessageBox::Information, QStringLiteral("Information"), AText,
                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TDesktopDialogs::ShowError(const QString& AText) {
  RunBox(QMessageBox::Critical, ApplicationTitle(), AText, QMessageBox::Ok);
}

bool TDesktopDialogs::ChooseColor(TColor& AColor) {
  const QColor Start(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
  QColorDialog Dialog(Start);
  if (Dialog.exec() != QDialog::Accepted) {
    return false;
  }
  const QColor Chosen = Dialog.selectedColor();
  AColor = RGB(Chosen.red(), Chosen.green(), Chosen.blue());
  return true;
}

void TDesktopDialogs::PopupMenu(QMenu* AMenu, TPoint APos) {
  if (AMenu) {
    AMenu->exec(QPoint(APos.X, APos.Y));
  }
}

int TDesktopDialogs::ShowModal(QDialog* ADialog) {
  return ADialog ? ADialog->exec() : 0;
}
