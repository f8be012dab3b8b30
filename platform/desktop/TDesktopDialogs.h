#pragma once
// Modal message boxes, the colour dialog, popup menus and modal forms on Qt Widgets.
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
