#pragma once
// Dialogs and the other modal loops of the program (popup menu, modal forms).
#include "Types.h"

#include <QString>

class QMenu;
class QDialog;

class IDialogs {
public:
  virtual ~IDialogs() = default;
  // Plain message box: caption the application title, one OK button.
  virtual void ShowMessage(const QString& AText) = 0;
  // Confirmation of the information type with OK and Cancel; true for OK.
  virtual bool Confirm(const QString& AText) = 0;
  // The application's error box.
  virtual void ShowError(const QString& AText) = 0;
  // Colour dialog opened at AColor; true and the chosen colour in AColor when confirmed.
  virtual bool ChooseColor(TColor& AColor) = 0;
  // Opens AMenu with its top-left corner at APos and returns when it has closed.
  virtual void PopupMenu(QMenu* AMenu, TPoint APos) = 0;
  // Shows ADialog modally and returns its result.
  virtual int ShowModal(QDialog* ADialog) = 0;
};
