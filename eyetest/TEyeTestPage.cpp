#include "TEyeTestPage.h"

#include <QCheckBox>
#include <QComboBox>
// Placeholder bodies until the eye examination lands.
TEyeTestPage::TEyeTestPage(QWidget* AParent)
    : QWidget(AParent), CBTestType(new QComboBox(this)), CBDificult(new QComboBox(this)),
      ChBInvertColor(new QCheckBox(this)) {}
TEyeTestPage::~TEyeTestPage() = default;
void TEyeTestPage::CreatePanelCanvases() {}
void TEyeTestPage::ReleasePanelCanvases() {}
void TEyeTestPage::FormPaint() {}
