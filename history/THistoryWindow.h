#pragma once
// The window "视力记录": the eye tests' scores over time, one line per test type through each
// day's mean score (the difficulty in the tooltip), and the visualizations per day over the last
// 30, 90 or 365 days, stacked by played to the end and stopped early; a table of the rows under
// each plot; the CSV export and clearing the history, after a confirmation. Esc closes it.
#include "HistoryRecords.h"
#include "ScoreTrend.h"
#include "THistoryStore.h"
#include "platform/Types.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class TEyeTestTable;
class THistoryPlot;
class TVisualizationTable;

class THistoryWindow : public QWidget {
  Q_OBJECT
public:
  // AStore outlives the window.
  explicit THistoryWindow(THistoryStore& AStore, QWidget* AParent = nullptr);
  ~THistoryWindow() override;

  // Reads the rows again and redraws. The tables read only the rows they show; the plots count
  // the rows of each day in steps of a few milliseconds, the later ones queued behind the
  // window's events.
  void Reload();
  // Steps of the plots' reading are still to come.
  bool Loading() const;
  // Called when reading found the file damaged, before it is read again.
  std::function<void()> OnDamaged;
  // Shows the window with the rows of now, in front.
  void ShowWindow();

  // This window as the message service knows it: the program's key filter tells its keys from
  // the main window's by it.
  TWindowHandle Handle() const { return FHandle; }

  // The visualization plot's range in days: 30, 90 or 365.
  int RangeDays() const;
  void SetRangeDays(int ADays);

  QGroupBox* GbScores = nullptr;
  THistoryPlot* PlScores = nullptr;
  QTableView* TvEyeTests = nullptr;
  QGroupBox* GbVisualizations = nullptr;
  QLabel* LbRange = nullptr;
  QComboBox* CBRange = nullptr;
  THistoryPlot* PlVisualizations = nullptr;
  QTableView* TvVisualizations = nullptr;
  QPushButton* BtExport = nullptr;
  QPushButton* BtClear = nullptr;
  QPushButton* BtClose = nullptr;

  void BtExportClick();
  void BtClearClick();

protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  void hideEvent(QHideEvent* AEvent) override;

private:
  void Step();
  void StartScores();
  bool StepScores();
  void StartVisualizations();
  bool StepVisualizations();
  QString ScoreText(int ASeries, int AIndex) const;
  QString RunText(int AIndex) const;

  THistoryStore& FStore;
  TWindowHandle FHandle = 0;
  TEyeTestTable* FEyeTable = nullptr;
  TVisualizationTable* FVisualizationTable = nullptr;
  bool FStepQueued = false;
  std::vector<std::int64_t> FScoreBounds; // the plotted days' starts in UTC, and the last's end
  int FScoreNext = 0;                     // the next day to count
  std::vector<THistoryStore::TScoreDay> FScoreDays;
  std::vector<std::vector<int>> FScorePoints; // each type's points: their index in FScoreDays
  TScoreTrend FScoreTrend; // the running median of each type and difficulty, over the points
  std::vector<std::int64_t> FRunBounds;
  int FRunNext = 0;
  std::vector<THistoryStore::TRunDay> FRunDays;
};
