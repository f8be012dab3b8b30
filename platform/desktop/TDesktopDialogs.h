#pragma once
// Modal message boxes, the colour dialog, popup menus and modal forms on Qt Widgets.
#include "../IDialogs.h"

#include <QTranslator>

class TDesktopDialogs : public IDialogs {
public:
  // Installs Qt's own Chinese texts (standard buttons, the colour dialog), so that Qt's parts of
  // the interface speak its language.
  TDesktopDialogs();
  ~TDesktopDialogs() override;
  TDesktopDialogs(const TDesktopDialogs&) = delete;
  TDesktopDialogs& operator=(const TDesktopDialogs&) = delete;

  void ShowMessage(const QString& AText) override;
  bool Confirm(const QString& AText) override;
  void ShowError(const QString& AText) override;
  bool ChooseColor(TColor& AColor) override;
  void PopupMenu(QMenu* AMenu, TPoint APos) override;
  int ShowModal(QDialog* ADialog) override;

private:
  QTranslator FQtTexts;
  bool FQtTextsInstalled = false;
};
