#include "TDesktopDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

QString ApplicationTitle() {
  return QGuiApplication::applicationDisplayName();
}

// Whether one of the program's stay-on-top windows (the backdrop, a figure's window) is shown.
bool StayOnTopWindowShown(const QWidget* AExcept) {
  for (const QWidget* Window : QApplication::topLevelWidgets()) {
    if (Window != AExcept && Window->isVisible() &&
        (Window->windowFlags() & Qt::WindowStaysOnTopHint)) {
      return true;
    }
  }
  return false;
}

// A window manager opens a box under a stay-on-top full-screen window unless the box stays on
// top itself; once shown it is raised and given the keyboard. It is not made transient for that
// window, which would keep the window, and not the figures shown over it, next below the box.
int RunDialog(QDialog& ADialog) {
  if (StayOnTopWindowShown(&ADialog)) {
    ADialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  QTimer::singleShot(0, &ADialog, [&ADialog] {
    ADialog.raise();
    ADialog.activateWindow();
  });
  return ADialog.exec();
}

// What each button of a box does, for assistive tools: its caption alone does not say whether
// it answers a question or only closes a message.
void DescribeButtons(QMessageBox& ABox) {
  const bool Question = ABox.button(QMessageBox::Cancel) != nullptr;
  if (QAbstractButton* Ok = ABox.button(QMessageBox::Ok)) {
    Ok->setAccessibleDescription(Question ? QCoreApplication::translate("Dialogs", "照问题所问去做")
                                          : QCoreApplication::translate("Dialogs", "关闭这个消息"));
  }
  if (QAbstractButton* Cancel = ABox.button(QMessageBox::Cancel)) {
    Cancel->setAccessibleDescription(
        QCoreApplication::translate("Dialogs", "什么都不做, 关闭这个问题"));
  }
}

int RunBox(QMessageBox::Icon AIcon, const QString& ATitle, const QString& AText,
           QMessageBox::StandardButtons AButtons) {
  QMessageBox Box(AIcon, ATitle, AText, AButtons);
  Box.setTextFormat(Qt::PlainText);
  DescribeButtons(Box);
  return RunDialog(Box);
}

} // namespace

void TDesktopDialogs::ShowMessage(const QString& AText) {
  RunBox(QMessageBox::NoIcon, ApplicationTitle(), AText, QMessageBox::Ok);
}

bool TDesktopDialogs::Confirm(const QString& AText) {
  return RunBox(QMessageBox::Information, QCoreApplication::translate("Dialogs", "信息"), AText,
                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TDesktopDialogs::ShowError(const QString& AText) {
  RunBox(QMessageBox::Critical, ApplicationTitle(), AText, QMessageBox::Ok);
}

bool TDesktopDialogs::ChooseColor(TColor& AColor) {
  const QColor Start(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
  QColorDialog Dialog(Start);
  if (RunDialog(Dialog) != QDialog::Accepted) {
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
  return ADialog ? RunDialog(*ADialog) : 0;
}
