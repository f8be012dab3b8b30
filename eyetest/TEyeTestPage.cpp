/*
 * Builds the eye test's page and runs a test as a chain of calls. StartTest copies the controls
 * into the test's state and calls NextTask; a click or digit key reaches AnswerTask through
 * PanelClick, and a right answer calls NextTask again until EndTest. A wrong answer leaves the
 * same task and odd panel in place. TestRunning gates the answers, the digit keys and the drawing
 * of cross and odd letter, so it is set before the first task and cleared before the panels are
 * reset. The line test also needs the canvases from CreatePanelCanvases.
 */
#include "TEyeTestPage.h"

#include "platform/Fonts.h"
#include "platform/FormStyle.h"

#include "EyeTestLevels.h"
#include "TPanelGroup.h"
#include "TTestPanel.h"
#include "history/EyeTestNames.h"
#include "platform/Platform.h"
#include "platform/Random.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

namespace {

// Also the divisor of the score: one wrong answer costs 100 / 20 = 5 percent.
constexpr int TaskCount = 20;
constexpr int PanelWidth = 113;
// Also the reference for the cross's thickness in DrawLineStimulus, so it must stay the panels'
// real height in widget units.
constexpr int PanelHeight = 97;
constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Black = RGB(0, 0, 0);

QFont BoldFont(QFont AFont) {
  AFont.setBold(true);
  return AFont;
}

QLabel* MakeLabel(QWidget* AParent, int AX, int AY, const QString& AText) {
  auto* Label = new QLabel(AText, AParent);
  Label->move(AX, AY);
  FitToText(Label);
  return Label;
}

void SetLabelColor(QLabel* ALabel, const QColor& AColor) {
  QPalette Palette = ALabel->palette();
  Palette.setColor(QPalette::WindowText, AColor);
  ALabel->setPalette(Palette);
}

// The labels are placed by hand, without a layout, so a new text needs its size fitted again.
void SetCaption(QLabel* ALabel, const QString& AText) {
  ALabel->setText(AText);
  FitToText(ALabel);
}

QComboBox* MakeList(QWidget* AParent, int AX, int AY, const QStringList& AItems) {
  auto* List = new QComboBox(AParent);
  List->setEditable(false);
  List->addItems(AItems);
  List->setCurrentIndex(0);
  List->setGeometry(AX, AY, 57, List->height());
  FitToText(List, true);
  return List;
}

// The index, not the text, is the difficulty d: entry 0 is the standard one and entry d reads 5d
// percent, up to d = 20 for 100%. Another step here would change the range the level formulas
// receive.
QStringList DifficultyItems() {
  QStringList Items{StandardDifficultyName()};
  for (int Percent = 5; Percent <= 100; Percent += 5) {
    Items << QString::number(Percent) + QStringLiteral("%");
  }
  return Items;
}

} // namespace

TEyeTestPage::TEyeTestPage(QWidget* AParent) : QWidget(AParent) {
  setFont(SongFont(12));
  setMinimumSize(393, 385);

  GroupBox6 = new QGroupBox(tr("测试"), this);
  GroupBox6->setGeometry(8, 8, 377, 49);
  BtStartTest = new QPushButton(tr("开始测试"), GroupBox6);
  BtStartTest->setGeometry(72, 14, 113, 25);
  BtStartTest->setFont(BoldFont(font()));
  BtStopTest = new QPushButton(tr("停止测试"), GroupBox6);
  BtStopTest->setGeometry(192, 14, 113, 25);
  BtStopTest->setFont(BoldFont(font()));
  BtStopTest->setEnabled(false);

  GroupBox4 = new QGroupBox(tr("选项"), this);
  GroupBox4->setGeometry(8, 64, 377, 57);
  Label13 = MakeLabel(GroupBox4, 16, 24, tr("测试类型:"));
  CBTestType =
      MakeList(GroupBox4, 72, 20, {EyeTestTypeName(0), EyeTestTypeName(1), EyeTestTypeName(2)});
  Label14 = MakeLabel(GroupBox4, 160, 24, tr("困难度:"));
  CBDificult = MakeList(GroupBox4, 216, 20, DifficultyItems());
  ChBInvertColor = new QCheckBox(InvertedName(true), GroupBox4);
  ChBInvertColor->move(288, 24);
  FitToText(ChBInvertColor);

  auto* PanelGroup = new TPanelGroup(tr("请点击与其他三个颜色不同的正方体"), this);
  GroupBox5 = PanelGroup;
  GroupBox5->setGeometry(8, 128, 377, 249);
  // Qt's Tab order follows creation, so Tab goes row by row (Pn1, Pn4, Pn2, Pn3), while the tags
  // run down the left column and up the right.
  Pn1 = new TTestPanel(1, GroupBox5);
  Pn1->setGeometry(16, 24, PanelWidth, PanelHeight);
  Pn4 = new TTestPanel(4, GroupBox5);
  Pn4->setGeometry(160, 24, PanelWidth, PanelHeight);
  Pn2 = new TTestPanel(2, GroupBox5);
  Pn2->setGeometry(16, 136, PanelWidth, PanelHeight);
  Pn3 = new TTestPanel(3, GroupBox5);
  Pn3->setGeometry(160, 136, PanelWidth, PanelHeight);
  LbTest = MakeLabel(GroupBox5, 288, 24, QString());
  LbTest->setFont(BoldFont(font()));
  LbRight = MakeLabel(GroupBox5, 288, 48, tr("正确:"));
  SetLabelColor(LbRight, QColor(0, 128, 128));
  LbWrong = MakeLabel(GroupBox5, 288, 72, tr("错误:"));
  SetLabelColor(LbWrong, QColor(255, 0, 0));
  LbResult = MakeLabel(GroupBox5, 288, 216, QStringLiteral("   "));
  SetLabelColor(LbResult, QColor(0, 0, 255));
  BtHistory = new QPushButton(tr("视力记录"), GroupBox5);
  BtHistory->setGeometry(288, 176, 81, 25);

  for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
    Panel->SetColor(ButtonFaceColor());
    PanelGroup->Watch(Panel);
    Panel->OnArrow = [this, Panel](int AKey) { PanelArrow(Panel, AKey); };
  }
  for (int Tag = 1; Tag <= 4; ++Tag) {
    auto* Key = new QShortcut(this);
    const auto Digit = Qt::Key(Qt::Key_0 + Tag);
    Key->setKeys({QKeySequence(Digit), QKeySequence(Qt::KeypadModifier | Digit)});
    Key->setContext(Qt::WindowShortcut);
    // A held digit would otherwise go on answering, and after a right answer it would hit the next
    // tasks too.
    Key->setAutoRepeat(false);
    connect(Key, &QShortcut::activated, this, [this, Tag] { PanelClick(PanelOf(Tag)); });
    FPanelKeys[Tag - 1] = Key;
  }
  // A new shortcut is enabled; this turns the digits off until a test runs.
  UpdatePanelKeys();
  // The filter sees the press before the button does, so FStartPressedWithMouse is up to date when
  // the click reaches StartTest.
  BtStartTest->installEventFilter(this);
  DescribeControls();
  Pn1->OnClick = [this] { Pn1Click(); };
  Pn2->OnClick = [this] { Pn2Click(); };
  Pn3->OnClick = [this] { Pn3Click(); };
  Pn4->OnClick = [this] { Pn4Click(); };

  connect(BtStartTest, &QPushButton::clicked, this, [this] { BtStartTestClick(); });
  connect(BtStopTest, &QPushButton::clicked, this, [this] { BtStopTestClick(); });
  connect(BtHistory, &QPushButton::clicked, this, [this] { BtHistoryClick(); });
  // Only the user's choices count as changes; the main window sets the controls when it loads
  // the settings, and that must not mark them changed.
  connect(CBTestType, &QComboBox::activated, this, [this] { CBTestTypeChange(); });
  connect(CBDificult, &QComboBox::activated, this, [this] { CBDificultChange(); });
  connect(ChBInvertColor, &QCheckBox::clicked, this, [this] { ChBInvertColorClick(); });
}

// The canvas members go before the QWidget base deletes the child panels, so a canvas does not
// outlive the panel it was made for, even if ReleasePanelCanvases was not called.
TEyeTestPage::~TEyeTestPage() = default;

void TEyeTestPage::DescribeControls() {
  // A list is named by its label.
  Label13->setBuddy(CBTestType);
  Label14->setBuddy(CBDificult);
  BtStartTest->setAccessibleDescription(tr("开始二十道题的测验"));
  BtStopTest->setAccessibleDescription(tr("停止正在进行的测验"));
  CBTestType->setAccessibleDescription(tr("找出颜色、线条或符号不同的面板"));
  CBDificult->setAccessibleDescription(tr("测验开始时的难度"));
  ChBInvertColor->setAccessibleDescription(tr("勾选时面板为白色, 否则为黑色"));
  for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
    Panel->setAccessibleName(tr("面板 %1").arg(Panel->Tag));
    Panel->setAccessibleDescription(
        tr("测验中按 %1 键选择, 或按空格键选择有焦点的面板").arg(Panel->Tag));
  }
}

// Only notes how the start button was pressed; the base class's result lets the event go on to the
// button.
bool TEyeTestPage::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == BtStartTest) {
    if (AEvent->type() == QEvent::MouseButtonPress) {
      FStartPressedWithMouse = true;
    } else if (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::Shortcut) {
      FStartPressedWithMouse = false;
    }
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

// Must follow each change of TestRunning, or the digits would stay dead in a test or be swallowed
// outside it.
void TEyeTestPage::UpdatePanelKeys() {
  for (QShortcut* Key : FPanelKeys) {
    Key->setEnabled(TestRunning);
  }
}

void TEyeTestPage::PanelArrow(const TTestPanel* AFrom, int AKey) {
  // The nearest panel in the arrow's direction; at the edge of the grid the focus stays.
  const QPoint From = AFrom->geometry().center();
  TTestPanel* Best = nullptr;
  int BestDistance = 0;
  for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
    // For AFrom itself D is (0, 0), which is ahead in no direction, so it drops out without a test
    // of its own.
    const QPoint D = Panel->geometry().center() - From;
    const bool Ahead = (AKey == Qt::Key_Left && D.x() < 0) ||
                       (AKey == Qt::Key_Right && D.x() > 0) || (AKey == Qt::Key_Up && D.y() < 0) ||
                       (AKey == Qt::Key_Down && D.y() > 0);
    if (!Ahead) {
      continue;
    }
    // Right arrow on Pn1: Pn4 lies at D = (144, 0) and scores 144, Pn3 at (144, 112) scores 144 +
    // 2 * 112 = 368, so the focus goes to Pn4.
    const bool Across = AKey == Qt::Key_Left || AKey == Qt::Key_Right;
    // Off the row or column counts double, so the grid's own neighbour wins.
    const int Distance =
        Across ? std::abs(D.x()) + 2 * std::abs(D.y()) : std::abs(D.y()) + 2 * std::abs(D.x());
    if (Best == nullptr || Distance < BestDistance) {
      Best = Panel;
      BestDistance = Distance;
    }
  }
  if (Best != nullptr) {
    Best->setFocus(Qt::TabFocusReason);
  }
}

void TEyeTestPage::CreatePanelCanvases() {
  PanelCanvas1 = std::make_unique<TCanvas>(Pn1->WindowImage());
  PanelCanvas2 = std::make_unique<TCanvas>(Pn2->WindowImage());
  PanelCanvas3 = std::make_unique<TCanvas>(Pn3->WindowImage());
  PanelCanvas4 = std::make_unique<TCanvas>(Pn4->WindowImage());
}

// From here on DrawLineStimulus finds no canvas and returns without drawing.
void TEyeTestPage::ReleasePanelCanvases() {
  PanelCanvas1.reset();
  PanelCanvas2.reset();
  PanelCanvas3.reset();
  PanelCanvas4.reset();
}

void TEyeTestPage::FormPaint() {
  DrawLineStimulus();
}

TTestPanel* TEyeTestPage::PanelOf(int ATag) const {
  switch (ATag) {
  case 1:
    return Pn1;
  case 2:
    return Pn2;
  case 3:
    return Pn3;
  case 4:
    return Pn4;
  default:
    return nullptr;
  }
}

// Read from the palette at each call, so panels reset after a change of theme take the current
// colour.
TColor TEyeTestPage::ButtonFaceColor() const {
  const QColor Face = palette().color(QPalette::Button);
  return RGB(Face.red(), Face.green(), Face.blue());
}

void TEyeTestPage::SetPanelsFontSize(int APoints) {
  for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
    Panel->SetFontSize(APoints);
  }
}

void TEyeTestPage::StartTest() {
  // Read before the button is disabled below: a disabled widget loses the focus, and hasFocus
  // would then be false.
  const bool FocusToPanels = BtStartTest->hasFocus() && !FStartPressedWithMouse;
  BtStopTest->setEnabled(true);
  BtStartTest->setEnabled(false);
  if (FocusToPanels) {
    Pn1->setFocus(Qt::TabFocusReason);
  }

  SetCaption(LbResult, tr("结果:  "));
  SetCaption(LbTest, tr("开始 "));
  OddPanel = 0;
  SetCaption(LbRight, tr("正确:     "));
  SetCaption(LbWrong, tr("错误: "));
  RightCount = 0;
  WrongCount = 0;

  // Copied once, so a control changed during a test counts only from the next one, and the record
  // tells what was really tested.
  TestDifficulty = CBDificult->currentIndex();
  TestType = CBTestType->currentIndex();
  TestInvert = ChBInvertColor->isChecked();
  FStartedMs = Platform().Timers->SystemTimeMs();
  PanelColor = TestInvert ? White : Black;
  TaskNo = 0;
  EaseCount = 0;
  BaseLevel = BaseLevelOf(TestDifficulty);
  // For d = 0 the step is 105 / 31 = 3.39 grey levels, for d = 20 it is 25 / 21 = 1.19.
  LevelStep = LevelStepOf(TestDifficulty);
  // Whole-number division: 20 points for d = 0, 20 - 6 = 14 for d = 20.
  SymbolSize = 20 - TestDifficulty / 3;
  SetPanelsFontSize(SymbolSize);
  ChooseLetters();
  // With a step below one level, two successive tasks could round to the same grey.
  if (LevelStep < 1.0) {
    Platform().Dialogs->ShowMessage(tr("TestColorDelt Error"));
  }
  // Set before NextTask, because DrawLineStimulus and ShowOddLetter do nothing while no test runs.
  TestRunning = true;
  UpdatePanelKeys();
  NextTask();
}

void TEyeTestPage::NextTask() {
  ++TaskNo;
  if (TaskNo > TaskCount) {
    EndTest();
    return;
  }
  // Keeps TaskNo - EaseCount from going below 0, so the contrast never exceeds the starting one.
  // Three wrong answers in task 1 are cut to 2 in task 2, which then has shift 0.
  if (EaseCount > TaskNo) {
    EaseCount = TaskNo;
  }
  const int Shift = StimulusShift(TaskNo - EaseCount, LevelStep);
  OddPanel = Random(4) + 1;
  // The shift moves the stimulus towards the background. For d = 0 and k = 10 it is 34, giving 150
  // + 34 = 184 on white or 105 - 34 = 71 on black. At the hardest, d = 20 and k = 20, the level is
  // 230 + 24 = 254, still one off white.
  const int Level = TestInvert ? BaseLevel + Shift : 255 - BaseLevel - Shift;
  StimulusR = Level;
  StimulusG = Level;
  StimulusB = Level;

  // All four panels go blank for a moment, which marks the new task.
  for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
    // SetColor paints the panel's image anew, which erases the last task's grey or cross and
    // raises the paint count, so DrawLineStimulus draws again even if the same panel is odd twice
    // running.
    Panel->SetColor(PanelColor);
    // Shown at once; a mere update would wait for the event loop, by which time the stimulus is
    // already in the image.
    Panel->Repaint();
  }
  Sleep(100);

  switch (TestType) {
  case 0:
    for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
      if (Panel->Tag == OddPanel) {
        Panel->SetColor(RGB(Level, Level, Level));
      }
    }
    break;
  case 1:
    DrawLineStimulus();
    break;
  case 2:
    // All four get the common letter first, which also removes the previous odd one; ShowOddLetter
    // then replaces a single caption.
    for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
      Panel->SetFontColor(TestInvert ? Black : White);
      Panel->SetCaption(CommonLetter);
    }
    ShowOddLetter();
    break;
  default:
    break;
  }
}

void TEyeTestPage::AnswerTask(bool ARight) {
  if (ARight) {
    ++RightCount;
    SetCaption(LbRight, tr("正确:     ") + QString::number(RightCount));
    // The letters shrink by a point per right answer down to a floor: 21 / 4 + 4 = 9 points for d
    // = 0, 1 / 4 + 4 = 4 for d = 20.
    if (TestType == 2 && SymbolSize > (21 - TestDifficulty) / 4 + 4) {
      --SymbolSize;
      SetPanelsFontSize(SymbolSize);
    }
    NextTask();
    return;
  }
  ++WrongCount;
  SetCaption(LbWrong, tr("错误: ") + QString::number(WrongCount));
  // The task stays open after a wrong answer. Symbols grow at once, up to 40 points, while the
  // easing of the other tests shows only from the next task: one mistake in task 5 gives task 6
  // the shift of k = 5.
  if (TestType == 2) {
    if (SymbolSize < 40) {
      ++SymbolSize;
      SetPanelsFontSize(SymbolSize);
    }
  } else {
    ++EaseCount;
  }
}

void TEyeTestPage::EndTest() {
  // A task ends only with a right answer, so RightCount is 20 here. Three wrong answers give 17 *
  // 100 / 20 = 85; more than 20 make the score negative.
  const int Score = (RightCount - WrongCount) * 100 / TaskCount;
  SetCaption(LbResult, tr("结果:  ") + QString::number(Score) + QStringLiteral("%"));
  SetCaption(LbTest, tr("结"));
  TestRunning = false;
  UpdatePanelKeys();
  for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
    Panel->SetCaption(QString());
    Panel->SetColor(ButtonFaceColor());
  }
  BtStopTest->setEnabled(false);
  BtStartTest->setEnabled(true);
  // Reported last, so the handler finds the page idle, with its buttons and panels reset.
  ReportEnd(true, Score);
}

void TEyeTestPage::TellScoresLower() {
  Platform().Dialogs->ShowMessage(tr("近来的结果比以往低, 如果持续, 建议请验光师检查"));
}

void TEyeTestPage::ReportEnd(bool ACompleted, int AScore) {
  TEyeTestRecord Record;
  Record.StartedMs = FStartedMs;
  Record.EndedMs = Platform().Timers->SystemTimeMs();
  Record.TestType = TestType;
  Record.Difficulty = TestDifficulty;
  Record.Inverted = TestInvert;
  Record.Right = RightCount;
  Record.Wrong = WrongCount;
  Record.Completed = ACompleted;
  // A stopped test also carries 0, so Completed must be looked at to tell it from a finished test
  // with 20 wrong answers.
  Record.Score = ACompleted ? AScore : 0;
  if (OnTestEnded) {
    OnTestEnded(Record);
  }
}

void TEyeTestPage::DrawLineStimulus() {
  if (!TestRunning || TestType != 1) {
    return;
  }
  TCanvas* Canvas = nullptr;
  switch (OddPanel) {
  case 1:
    Canvas = PanelCanvas1.get();
    break;
  case 2:
    Canvas = PanelCanvas2.get();
    break;
  case 3:
    Canvas = PanelCanvas3.get();
    break;
  case 4:
    Canvas = PanelCanvas4.get();
    break;
  default:
    break;
  }
  TTestPanel* Panel = PanelOf(OddPanel);
  // Before the first task OddPanel is 0 and both pointers are null, so the canvas is tested before
  // Panel is used.
  if (Canvas == nullptr || (Panel == FCrossPanel && Panel->PaintCount() == FCrossPaintCount)) {
    return;
  }
  Canvas->Pen.Width = 1;
  Canvas->Pen.Style = TPenStyle::Solid;
  Canvas->Pen.Color = RGB(StimulusR, StimulusG, StimulusB);
  // Corner to corner in the screen's pixels. At a scale factor the line is as many pixels thick
  // as a widget pixel is high, one screen pixel per step: as heavy as at scale 1, without steps.
  const int W = Panel->WindowImage().Width();
  const int H = Panel->WindowImage().Height();
  // Whole-number division: 97 rows give 1, 194 rows at scale 2 give 2, and 146 rows at scale 1.5
  // still give 1. The lower bound keeps a line on a panel with fewer rows.
  const int Thickness = std::max(1, H / PanelHeight);
  for (int Row = 0; Row < Thickness; ++Row) {
    Canvas->MoveTo(0, Row);
    Canvas->LineTo(W, H + Row);
    Canvas->MoveTo(W, Row);
    Canvas->LineTo(0, H + Row);
  }
  FCrossPanel = Panel;
  FCrossPaintCount = Panel->PaintCount();
  // Present only schedules an update and does not paint the panel's own content, so the cross
  // stays and the count just stored remains valid.
  Panel->Present();
}

void TEyeTestPage::ShowOddLetter() {
  if (!TestRunning || TestType != 2) {
    return;
  }
  if (TTestPanel* Panel = PanelOf(OddPanel)) {
    Panel->SetCaption(OddLetter);
  }
}

// StartTest calls this once, so one pair of letters serves the whole test.
void TEyeTestPage::ChooseLetters() {
  switch (Random(3)) {
  case 0:
    CommonLetter = QStringLiteral("O");
    OddLetter = QStringLiteral("G");
    break;
  case 1:
    CommonLetter = QStringLiteral("C");
    OddLetter = QStringLiteral("G");
    break;
  default:
    CommonLetter = QStringLiteral("O");
    OddLetter = QStringLiteral("C");
    break;
  }
}

void TEyeTestPage::BtStartTestClick() {
  StartTest();
}

void TEyeTestPage::BtStopTestClick() {
  // Kept before the flag is cleared, so that a stop without a running test reports nothing.
  const bool WasRunning = TestRunning;
  TestRunning = false;
  UpdatePanelKeys();
  SetCaption(LbTest, QString());
  BtStopTest->setEnabled(false);
  BtStartTest->setEnabled(true);
  for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
    Panel->SetCaption(QString());
    Panel->SetColor(ButtonFaceColor());
  }
  // Repainted at once, so the panels are already plain while the handler called by ReportEnd runs.
  for (TTestPanel* Panel : {Pn1, Pn2, Pn3, Pn4}) {
    Panel->Repaint();
  }
  if (WasRunning) {
    ReportEnd(false, 0);
  }
}

// Mouse, Space or Enter, digit keys and assistive tools all end here. The panels pass on clicks
// outside a test too, and those are dropped.
void TEyeTestPage::PanelClick(const TTestPanel* APanel) {
  if (TestRunning) {
    AnswerTask(APanel->Tag == OddPanel);
  }
}

void TEyeTestPage::Pn1Click() {
  PanelClick(Pn1);
}
void TEyeTestPage::Pn2Click() {
  PanelClick(Pn2);
}
void TEyeTestPage::Pn3Click() {
  PanelClick(Pn3);
}
void TEyeTestPage::Pn4Click() {
  PanelClick(Pn4);
}

// Calling an empty std::function throws, so the callbacks are tested first and the page also works
// with none set.
void TEyeTestPage::SettingsChanged() {
  if (OnSettingsChanged) {
    OnSettingsChanged();
  }
}

void TEyeTestPage::CBTestTypeChange() {
  SettingsChanged();
}
void TEyeTestPage::CBDificultChange() {
  SettingsChanged();
}
void TEyeTestPage::ChBInvertColorClick() {
  SettingsChanged();
}

void TEyeTestPage::BtHistoryClick() {
  if (OnShowHistory) {
    OnShowHistory();
  }
}
