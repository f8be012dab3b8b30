#pragma once
// A group box whose radio items are chosen by index, one column, spread over the client area.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT
public:
  explicit TRadioGroup(QWidget* AParent = nullptr);

  void SetItems(const QStringList& AItems);
  int Count() const { return int(FButtons.size()); }
  QRadioButton* Item(int AIndex) const { return FButtons.value(AIndex); }

  // -1: no item selected. Values below -1 select none, values past the end the last item.
  int ItemIndex() const;
  void SetItemIndex(int AIndex);

signals:
  // A click of the user on an item.
  void Click();

protected:
  void resizeEvent(QResizeEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;

private:
  void ArrangeItems();
  QList<QRadioButton*> FButtons;
  // The items' own group: radio buttons beside the box in its parent are another choice, and
  // the Tab key reaches both.
  QButtonGroup* FGroup;
};
