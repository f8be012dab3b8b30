// The page inside the main window: its canvases come with FormCreate, the window's paint handler
// redraws the cross, and the page's controls mark the settings changed.
#include "app/TForm1.h"
#include "eyetest/TEyeTestPage.h"
#include "eyetest/TTestPanel.h"
#include "platform/Random.h"
#include "platform/fake/TFakePlatform.h"
#include "support/FindControl.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EyeTestMainWindow : public ::testing::Test {
protected:
  EyeTestMainWindow() {
    Fake.Desktop.Executable = Dir.path() + QStringLiteral("/mirovale");
    Randomize(11);
    Form.FormCreate();
  }

  TFakePlatform Fake;
  QTemporaryDir Dir;
  TForm1 Form{QStringList{}};
  TEyeTestPage& Page = Form.EyeTestPage();
};

bool HasStimulusAtCorner(const TEyeTestPage& APage) {
  const TBitmap& Image = APage.PanelOf(APage.OddPanel)->WindowImage();
  return Image.Pixel(20, 17) == RGB(APage.StimulusR, APage.StimulusG, APage.StimulusB);
}

TEST_F(EyeTestMainWindow, WindowPaintRedrawsTheCrossOfARunningLineTest) {
  ASSERT_EQ(Find<QTabWidget>(Form, "PgCtrlMain")->widget(1), &Page);
  ASSERT_NE(Page.PanelCanvas1, nullptr);
  Find<QTabWidget>(Form, "PgCtrlMain")->setCurrentWidget(&Page);
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));

  Page.CBTestType->setCurrentIndex(1);
  Page.BtStartTest->click();
  ASSERT_TRUE(Page.TestRunning);
  // (20, 17) lies on the line from (0, 0) to (113, 97).
  EXPECT_TRUE(HasStimulusAtCorner(Page));
  Page.PanelOf(Page.OddPanel)->Repaint();
  EXPECT_FALSE(HasStimulusAtCorner(Page));
  Form.repaint();
  EXPECT_TRUE(HasStimulusAtCorner(Page));

  // What the panel's window shows on screen is its image, cross included.
  const QImage Shown = Page.PanelOf(Page.OddPanel)->grab().toImage();
  const int Level = Page.StimulusR;
  EXPECT_EQ(Shown.pixel(20, 17), qRgb(Level, Level, Level));

  Form.FormDestroy();
  EXPECT_EQ(Page.PanelCanvas1, nullptr);
  EXPECT_EQ(Page.PanelCanvas4, nullptr);
  Form.repaint(); // no canvas left to draw on
}

TEST_F(EyeTestMainWindow, UserChangesDuringATestMarkTheSettingsOnly) {
  Page.BtStartTest->click();
  ASSERT_FALSE(Find<QPushButton>(Form, "BtOk")->font().bold());
  QTest::keyClick(Page.CBDificult, Qt::Key_End);
  EXPECT_EQ(Page.CBDificult->currentIndex(), 20);
  EXPECT_TRUE(Find<QPushButton>(Form, "BtOk")->font().bold());
  EXPECT_EQ(Page.TestDifficulty, 0);
  EXPECT_EQ(Page.StimulusR, 102);
}

} // namespace
