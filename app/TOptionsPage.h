#pragma once
// The main window's first page, "选项": autostart, the mode and interval of the visualizations,
// the priority, the manual start and stop, and the user's two colours. It holds the working copy
// of those keys of TOptions; the main window loads and saves them with the other pages.
#include "base/TOptions.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class TRadioGroup;

class TOptionsPage : public QWidget {
  Q_OBJECT
public:
  explicit TOptionsPage(QWidget* AParent = nullptr);

  // The page's keys of AOptions (all but the eye test's three) into the controls.
  void Load(const TOptions& AOptions);
  // The page's keys into AOptions, as the controls hold them; the others stay.
  void Store(TOptions& AOptions) const;
  // The mode as the popup's "自动" sets it: both radio buttons at once.
  void SetAutomatic(bool AAutomatic);
  bool Automatic() const; // RBAutomation selected
  bool Manual() const;    // RBManual selected
  // When the next visualization comes, as the scheduler says it.
  void SetNextVisualizationText(const QString& AText);

  // A change the user made that sets the changed mark.
  std::function<void()> OnChanged;
  // The buttons 启动视觉训练 and 停止视觉训练.
  std::function<void()> OnStartVisualization;
  std::function<void()> OnStopVisualization;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;

private:
  void UpdateControlStates();
  void RBAutomationClick();
  void RBManualClick();
  void ChkBWindowsStartUpClick();
  void ChkBDefaultColorClick();
  void BtColor1Click();
  void BtColor2Click();
  // True when the key press was dropped: the interval is chosen from the list only.
  bool CBStartIntervalKeyPress(QKeyEvent* AKey);
  void SetPanelColor(QFrame* APanel, TColor AColor);
  void Changed();
  // Accessible names and descriptions, Tab stops of the radio groups.
  void DescribeControls();
  void DescribeColors(); // what the swatches and their buttons say of the two colours

  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* ChkBWindowsStartUp = nullptr;
  QCheckBox* ChkBallUser = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QRadioButton* RBAutomation = nullptr;
  QRadioButton* RBManual = nullptr;
  QLabel* Label6 = nullptr;
  QComboBox* CBStartInterval = nullptr; // TOptions::IntervalChoices, in order
  QLabel* Label7 = nullptr;
  QLabel* LbNextVisualization = nullptr;
  TRadioGroup* RGPriority = nullptr;
  QPushButton* BtStartVisualization = nullptr;
  QPushButton* BtStopVisualization = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QCheckBox* ChkBDefaultColor = nullptr;
  QPushButton* BtColor1 = nullptr;
  QFrame* PlColor1 = nullptr;
  QPushButton* BtColor2 = nullptr;
  QFrame* PlColor2 = nullptr;
  QFrame* Bevel1 = nullptr; // the lines that part the two modes in GroupBox2
  QFrame* Bevel2 = nullptr;
  QFrame* Bevel3 = nullptr;
  TColor FColor1 = TOptions().Color1; // the colour PlColor1 shows
  TColor FColor2 = TOptions().Color2;
  TColor FLastDialogColor = 0; // the colour dialog opens with the colour last chosen in it
  bool FShownOnce = false;
};
