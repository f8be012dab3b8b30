#include "TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* AParent) : QGroupBox(AParent), FGroup(new QButtonGroup(this)) {}

void TRadioGroup::SetItems(const QStringList& AItems) {
  qDeleteAll(FButtons);
  FButtons.clear();
  for (const QString& Text : AItems) {
    auto* Button = new QRadioButton(Text, this);
    FGroup->addButton(Button);
    connect(Button, &QRadioButton::clicked, this, &TRadioGroup::Click);
    FButtons.push_back(Button);
  }
  // A hidden group shows its items with itself, and lays them out then: their sizes come from
  // their text, and measuring it loads the fonts.
  if (isVisible()) {
    for (QRadioButton* Button : FButtons) {
      Button->show();
    }
    ArrangeItems();
  }
}

int TRadioGroup::ItemIndex() const {
  for (int Index = 0; Index < Count(); ++Index) {
    if (FButtons[Index]->isChecked()) {
      return Index;
    }
  }
  return -1;
}

void TRadioGroup::SetItemIndex(int AIndex) {
  if (Count() == 0) {
    return;
  }
  const int Index = AIndex < -1 ? -1 : (AIndex >= Count() ? Count() - 1 : AIndex);
  // An exclusive group cannot be cleared directly; it is not exclusive while being set.
  FGroup->setExclusive(false);
  for (int I = 0; I < Count(); ++I) {
    FButtons[I]->setChecked(I == Index);
  }
  FGroup->setExclusive(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* AEvent) {
  QGroupBox::resizeEvent(AEvent);
  ArrangeItems();
}

void TRadioGroup::showEvent(QShowEvent* AEvent) {
  QGroupBox::showEvent(AEvent);
  ArrangeItems();
}

void TRadioGroup::ArrangeItems() {
  if (FButtons.isEmpty()) {
    return;
  }
  // The caption takes the top of the frame; the items share the rest in equal rows.
  const int Top = fontMetrics().height();
  const int Bottom = height() - 4;
  const int Row = (Bottom - Top) / Count();
  for (int I = 0; I < Count(); ++I) {
    QRadioButton* Button = FButtons[I];
    const int ButtonHeight = Button->sizeHint().height();
    Button->setGeometry(8, Top + I * Row + (Row - ButtonHeight) / 2, width() - 16, ButtonHeight);
  }
}
