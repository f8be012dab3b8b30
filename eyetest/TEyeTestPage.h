#pragma once
// The eye-examination page: its controls and the colour, line and symbol tests. Four panels are
// shown, one of which differs (a lighter or darker grey, a faint cross, another letter); twenty
// tasks grow harder and end with a score in percent.
#include "history/HistoryRecords.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QShortcut;
class TTestPanel;

class TEyeTestPage : public QWidget {
  Q_OBJECT
public:
  explicit TEyeTestPage(QWidget* AParent = nullptr);
  ~TEyeTestPage() override;

  // The settings controls; the main window loads and saves their state.
  QComboBox* CBTestType = nullptr;
  QComboBox* CBDificult = nullptr;
  QCheckBox* ChBInvertColor = nullptr;

  // Raised by CBTestTypeChange, CBDificultChange and ChBInvertColorClick (settings changed).
  std::function<void()> OnSettingsChanged;
  // Raised once a test has ended, completed or stopped, with what is kept of it.
  std::function<void(const TEyeTestRecord&)> OnTestEnded;
  // Raised by BtHistoryClick: the user asks for the history window.
  std::function<void()> OnShowHistory;

  // Canvases over the four panels' windows, made at start-up and released at shutdown.
  void CreatePanelCanvases();
  void ReleasePanelCanvases();
  // Tells that the recent results of the test's kind lie clearly below the earlier ones, and
  // that an optometrist can tell why: the test itself diagnoses nothing.
  void TellScoresLower();
  // The main window's paint handler: redraws the line test's cross.
  void FormPaint();

  // --- the other controls ---
  QGroupBox* GroupBox6 = nullptr;
  QPushButton* BtStartTest = nullptr;
  QPushButton* BtStopTest = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QGroupBox* GroupBox5 = nullptr; // draws the focus frame around a panel
  TTestPanel* Pn1 = nullptr;      // top left
  TTestPanel* Pn2 = nullptr;      // bottom left
  TTestPanel* Pn3 = nullptr;      // bottom right
  TTestPanel* Pn4 = nullptr;      // top right
  QLabel* LbTest = nullptr;
  QLabel* LbRight = nullptr;
  QLabel* LbWrong = nullptr;
  QLabel* LbResult = nullptr;
  QPushButton* BtHistory = nullptr; // "视力记录", in the free space beside the panels

  std::unique_ptr<TCanvas> PanelCanvas1;
  std::unique_ptr<TCanvas> PanelCanvas2;
  std::unique_ptr<TCanvas> PanelCanvas3;
  std::unique_ptr<TCanvas> PanelCanvas4;

  // --- the test's state, read from the controls when a test starts ---
  int TestType = 0;       // 0 colour, 1 lines, 2 symbols
  int TestDifficulty = 0; // CBDificult's index d (-1 when none is selected)
  bool TestInvert = false;
  bool TestRunning = false;
  int TaskNo = 0;    // 1 ... 20; 21 ends the test
  int EaseCount = 0; // wrong answers that ease the contrast, at most TaskNo at a task's start
  int OddPanel = 0;  // Tag of the odd panel, 1 ... 4 (0 before the first task)
  int RightCount = 0;
  int WrongCount = 0;
  int BaseLevel = 0;
  double LevelStep = 0.0; // contrast lost per task, in grey levels
  int SymbolSize = 0;     // letter size in points (symbol test)
  TColor PanelColor = 0;  // the panels' background during a test
  int StimulusR = 0;
  int StimulusG = 0;
  int StimulusB = 0;
  QString CommonLetter;
  QString OddLetter;

  // --- operations ---
  void StartTest();
  void NextTask();
  void AnswerTask(bool ARight);
  void DrawLineStimulus();
  void ShowOddLetter();
  void ChooseLetters();

  // --- handlers ---
  void BtStartTestClick();
  void BtStopTestClick();
  void Pn1Click();
  void Pn2Click();
  void Pn3Click();
  void Pn4Click();
  void CBTestTypeChange();
  void CBDificultChange();
  void ChBInvertColorClick();
  void BtHistoryClick();

  // The panel whose Tag is ATag (1 ... 4), else nullptr.
  TTestPanel* PanelOf(int ATag) const;
  // The standard button-face colour, the panels' colour outside a test.
  TColor ButtonFaceColor() const;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void DescribeControls();
  // The keys 1 ... 4 choose a panel while a test runs, and type as usual otherwise.
  void UpdatePanelKeys();
  void PanelArrow(const TTestPanel* AFrom, int AKey);
  void EndTest();
  void PanelClick(const TTestPanel* APanel);
  void SettingsChanged();
  void SetPanelsFontSize(int APoints);
  void ReportEnd(bool ACompleted, int AScore);

  // The odd panel's paint count when its cross was drawn: the paint handler, which runs often,
  // draws and shows the cross again only after the panel has painted over it.
  const TTestPanel* FCrossPanel = nullptr;
  int FCrossPaintCount = 0;
  QShortcut* FPanelKeys[4] = {};
  // The start button was last pressed with the mouse. A test started from the keyboard hands the
  // focus to the panels, where a keyboard user goes on; the mouse leaves it where it was.
  bool FStartPressedWithMouse = false;
  std::int64_t FStartedMs = 0; // the wall clock when the running test started
};
