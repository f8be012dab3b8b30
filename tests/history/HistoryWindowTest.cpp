// The history window from the eye-test page's button and the popup menu: both plots and tables
// from the file, the CSV export through its save dialog, clearing after a confirmation, and Esc.
#include "eyetest/TEyeTestPage.h"
#include "history/THistoryRecorder.h"
#include "history/THistoryWindow.h"
#include "scheduler/SchedulerFixture.h"

#include "history/THistoryPlot.h"
#include "history/THistoryTables.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class HistoryWindow : public TSchedulerFixture {
protected:
  // Before the program starts: a history of AEyeTests tests, one a day back from today, and a
  // visualization each day, every third one stopped early.
  void WriteHistory(int ADays) {
    THistoryStore Store(AppPath(QStringLiteral("history.sqlite")));
    ASSERT_TRUE(Store.Open().Opened);
    const std::int64_t Now = Fake.Clock.SystemTimeMs();
    for (int Day = 0; Day < ADays; ++Day) {
      TEyeTestRecord Row;
      Row.StartedMs = Now - std::int64_t(Day) * 86400000 - 3600000;
      Row.EndedMs = Row.StartedMs + 90000;
      Row.TestType = Day % 3;
      Row.Difficulty = Day % 21;
      Row.Right = 20;
      Row.Wrong = Day % 7;
      Row.Completed = Day % 5 != 4;
      Row.Score = 100 - 5 * Row.Wrong;
      ASSERT_TRUE(Store.Add(Row));
      TVisualizationRecord Run;
      Run.StartedMs = Row.StartedMs + 600000;
      Run.EndedMs = Run.StartedMs + 90000;
      Run.Script = Day % 5 + 1;
      Run.End = Day % 3 == 0 ? TVisualizationEnd::Escape : TVisualizationEnd::Finished;
      Run.PlayedSeconds = 90;
      ASSERT_TRUE(Store.Add(Run));
    }
  }
  int Points(int AType) { return int(Window()->PlScores->Series().at(AType).Points.size()); }
  // Visualizations in the plot's range: played to the end and stopped early.
  std::pair<double, double> Bars() {
    const std::vector<TPlotSeries>& Series = Window()->PlVisualizations->Series();
    double Done = 0;
    double Early = 0;
    for (const QPointF& Point : Series.at(0).Points) {
      Done += Point.y();
    }
    for (const QPointF& Point : Series.at(1).Points) {
      Early += Point.y();
    }
    return {Done, Early};
  }
  THistoryWindow* Window() { return Form->HistoryWindow(); }
};

TEST_F(HistoryWindow, OpensFromThePageAndTheMenuWithBothPlotsAndTables) {
  WriteHistory(400);
  Create();
  Form->EyeTestPage().BtHistory->click();
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("视力记录"));
  EXPECT_EQ(Window()->TvEyeTests->model()->rowCount(), 400);
  EXPECT_EQ(Window()->TvVisualizations->model()->rowCount(), 400);
  // Newest first, the rows read a page at a time from either end: each row is the day's own.
  EXPECT_EQ(Window()->TvVisualizations->model()->index(0, 1).data().toInt(), 1);
  const std::int64_t Now = Fake.Clock.SystemTimeMs();
  for (const int Row : {0, 127, 128, 199, 200, 201, 255, 256, 383, 384, 399, 0}) {
    SCOPED_TRACE(Row);
    const std::int64_t Started = Now - std::int64_t(Row) * 86400000 - 3600000;
    EXPECT_EQ(Window()->TvEyeTests->model()->index(Row, 0).data().toString(),
              LocalTimeText(Started));
    EXPECT_EQ(Window()->TvVisualizations->model()->index(Row, 0).data().toString(),
              LocalTimeText(Started + 600000));
    EXPECT_EQ(Window()->TvVisualizations->model()->index(Row, 1).data().toInt(), Row % 5 + 1);
  }
  EXPECT_FALSE(Window()->TvEyeTests->model()->index(400, 0).data().isValid());
  // Only completed tests have a score: 4 in 5 of each type.
  EXPECT_EQ(Points(0) + Points(1) + Points(2), 320);
  EXPECT_EQ(Points(0), 107);

  EXPECT_EQ(Window()->RangeDays(), 30);
  EXPECT_EQ(Bars(), std::make_pair(20.0, 10.0));
  Window()->SetRangeDays(365);
  EXPECT_EQ(Bars(), std::make_pair(243.0, 122.0));

  Window()->close();
  EXPECT_FALSE(Window()->isVisible());
  Find<QAction>(*Form, "History1")->trigger();
  EXPECT_TRUE(Window()->isVisible());

  // A test that ends while the window is open shows in it at once.
  Form->EyeTestPage().BtStartTestClick();
  Form->EyeTestPage().BtStopTestClick();
  EXPECT_EQ(Window()->TvEyeTests->model()->rowCount(), 401);
}

TEST_F(HistoryWindow, ExportsThroughTheSaveDialogAndClearsOnlyWhenConfirmed) {
  WriteHistory(3);
  Create();
  Find<QAction>(*Form, "History1")->trigger();
  const QString Csv = AppPath(QStringLiteral("chosen.csv"));
  Fake.Dialogs.OnModal = [&](QDialog* ADialog) {
    auto* Dialog = qobject_cast<QFileDialog*>(ADialog);
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->acceptMode(), QFileDialog::AcceptSave);
    Dialog->selectFile(Csv);
    static_cast<QDialog*>(Dialog)->accept();
  };
  Window()->BtExport->click();
  QFile File(Csv);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray Bytes = File.readAll();
  EXPECT_TRUE(Bytes.startsWith("\xEF\xBB\xBF"
                               "kind,started,"));
  EXPECT_EQ(Bytes.count("\r\n"), 7);

  // A dialog closed without a file writes nothing.
  QFile::remove(Csv);
  Fake.Dialogs.OnModal = [](QDialog* ADialog) { ADialog->reject(); };
  Window()->BtExport->click();
  EXPECT_FALSE(QFile::exists(Csv));

  Fake.Dialogs.ConfirmAnswers = {false};
  Window()->BtClear->click();
  EXPECT_EQ(Window()->TvEyeTests->model()->rowCount(), 3);
  Fake.Dialogs.ConfirmAnswers = {true};
  Window()->BtClear->click();
  EXPECT_EQ(Window()->TvEyeTests->model()->rowCount(), 0);
  EXPECT_EQ(Window()->TvVisualizations->model()->rowCount(), 0);
  std::vector<TEyeTestRecord> Rows;
  ASSERT_TRUE(Form->History()->Store().EyeTests(Rows));
  EXPECT_TRUE(Rows.empty());
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Confirm), 2);
}

// A file whose rows are damaged opens, as start-up checks only its header, schema and version;
// the window's reading finds the damage, and the file is checked whole then: renamed aside with a
// box that says so, a new one started, and the window shows the new, empty history.
TEST_F(HistoryWindow, DamageTheWindowFindsSendsTheFileAsideAndStartsANewOne) {
  WriteHistory(400);
  const QString File = AppPath(QStringLiteral("history.sqlite"));
  {
    QFile Damaged(File);
    ASSERT_TRUE(Damaged.open(QIODevice::ReadWrite));
    QByteArray Bytes = Damaged.readAll();
    // Past every table's and index's root page.
    ASSERT_GT(Bytes.size(), 20 * 4096);
    for (qsizetype I = 10 * 4096; I < Bytes.size(); ++I) {
      Bytes[I] = char(I * 7);
    }
    ASSERT_TRUE(Damaged.seek(0));
    ASSERT_EQ(Damaged.write(Bytes), Bytes.size());
  }
  // The boxes that name the history file.
  const auto Told = [&] {
    QStringList Texts;
    for (const TDialogRecord& Box : Fake.Dialogs.Shown) {
      if (Box.Text.contains(File)) {
        Texts << Box.Text;
      }
    }
    return Texts;
  };
  Create();
  EXPECT_TRUE(Told().isEmpty()) << "start-up reads no row";
  Find<QAction>(*Form, "History1")->trigger();
  ASSERT_TRUE(Window()->isVisible());
  while (Window()->Loading()) {
    QCoreApplication::processEvents();
  }
  const QStringList Aside =
      QDir(Dir.path()).entryList({QStringLiteral("history.sqlite.broken-*")}, QDir::Files);
  ASSERT_EQ(Aside.size(), 1) << Aside.join(' ').toStdString();
  ASSERT_EQ(Told().size(), 1);
  EXPECT_TRUE(Told().first().contains(Aside.first())) << Told().first().toStdString();
  EXPECT_EQ(Window()->TvEyeTests->model()->rowCount(), 0);
  EXPECT_EQ(Window()->TvVisualizations->model()->rowCount(), 0);
  // The next test goes into the new file, and shows.
  Form->EyeTestPage().BtStartTestClick();
  Form->EyeTestPage().BtStopTestClick();
  EXPECT_EQ(Window()->TvEyeTests->model()->rowCount(), 1);
  EXPECT_EQ(Told().size(), 1);
}

// The program's key filter sees Esc first, with the window it was pressed in, then the window
// itself: in the history window it closes that window alone; in the main window it hides the
// main window, as before, and the history window stays.
TEST_F(HistoryWindow, EscClosesOnlyTheWindowItIsPressedIn) {
  Create();
  for (const bool InHistory : {true, false}) {
    SCOPED_TRACE(InHistory ? "in the history window" : "in the main window");
    Form->show();
    Find<QAction>(*Form, "History1")->trigger();
    ASSERT_TRUE(Window()->isVisible());
    if (InHistory) {
      Fake.Messages.KeyDown(VK_ESCAPE, Window()->Handle());
      QTest::keyClick(Window(), Qt::Key_Escape);
    } else {
      Fake.Messages.KeyDown(VK_ESCAPE, Form->Handle());
    }
    EXPECT_EQ(Form->isVisible(), InHistory);
    EXPECT_EQ(Window()->isVisible(), !InHistory);
  }
  EXPECT_NE(Window()->Handle(), Form->Handle());
}

} // namespace
