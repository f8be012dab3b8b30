#pragma once
// Modal message boxes, the colour dialog, popup menus and modal forms on Qt Widgets.
// Qt's own texts in them (standard buttons, the colour dialog) come from the translator the
// program installs (app/TTranslations).
#include "../IDialogs.h"

class TDesktopDialogs : public IDialogs {
public:
  void ShowMessage(const QString& AText) override;
  bool Confirm(const QString& AText) override;
  void ShowError(const QString& AText) override;
  bool ChooseColor(TColor& AColor) override;
  void PopupMenu(QMenu* AMenu, TPoint APos) override;
  int ShowModal(QDialog* ADialog) override;
};
