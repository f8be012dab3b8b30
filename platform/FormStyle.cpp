#include "FormStyle.h"

#include <QWidget>

void ApplyFormStyle(QWidget* AForm) {
  AForm->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 7px; padding: 0px 2px; }"));
}
