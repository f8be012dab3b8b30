#include "ShellFixture.h"

#include "app/TFmAbout.h"
#include "app/TRadioGroup.h"
#include "app/TRemindersPage.h"
#include "base/TTranslations.h"
#include "eyetest/TEyeTestPage.h"
#include "history/THistoryWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#ifndef MV_TRANSLATIONS_DIR
#error "MV_TRANSLATIONS_DIR: the built translations folder, set by the build"
#endif

namespace {

QString CaptionOf(const QWidget* AWidget) {
  if (const auto* Button = qobject_cast<const QAbstractButton*>(AWidget)) {
    return Button->text();
  }
  if (const auto* Label = qobject_cast<const QLabel*>(AWidget)) {
    return Label->text();
  }
  if (const auto* Group = qobject_cast<const QGroupBox*>(AWidget)) {
    return Group->title();
  }
  return QString();
}

// Every caption below ARoot is drawn with glyphs its font has (no boxes) and fits its control;
// no two visible siblings overlap.
void ExpectReadableLayout(QWidget* ARoot) {
  const QList<QWidget*> Widgets = ARoot->findChildren<QWidget*>();
  for (QWidget* Widget : Widgets) {
    if (Widget->isHidden()) {
      continue;
    }
    const QString Caption = CaptionOf(Widget);
    SCOPED_TRACE(Caption.toStdString());
    const QFontMetrics Metrics(Widget->font());
    for (const QChar C : Caption) {
      EXPECT_TRUE(C.isSpace() || Metrics.inFont(C))
          << "no glyph for U+" << std::hex << int(C.unicode());
    }
    if (const auto* Group = qobject_cast<QGroupBox*>(Widget)) {
      // The title sits in the frame's top line, between its left and right edge.
      EXPECT_LE(QFontMetrics(Group->font()).horizontalAdvance(Caption) + 16, Group->width());
      continue;
    }
    if (const auto* List = qobject_cast<QComboBox*>(Widget)) {
      QStyleOptionComboBox Option;
      Option.initFrom(List);
      const int Room =
          List->style()
              ->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, List)
              .width();
      // Items of words; numbers are never translated (the interval list is narrow by design).
      for (int I = 0; I < List->count(); ++I) {
        const QString Item = List->itemText(I);
        if (std::any_of(Item.begin(), Item.end(), [](QChar C) { return C.isLetter(); })) {
          EXPECT_LE(Metrics.horizontalAdvance(Item), Room) << Item.toStdString();
        }
      }
    }
    if (const auto* Tabs = qobject_cast<QTabWidget*>(Widget)) {
      EXPECT_LE(Tabs->tabBar()->sizeHint().width(), Tabs->width());
    }
    if (Caption.isEmpty()) {
      continue;
    }
    const auto* Label = qobject_cast<QLabel*>(Widget);
    if (Label && Label->wordWrap()) {
      EXPECT_LE(Metrics.boundingRect(Widget->rect(), Qt::TextWordWrap, Caption).height(),
                Widget->height());
    } else if (qobject_cast<QPushButton*>(Widget)) {
      // The mnemonic's '&' is not drawn.
      EXPECT_LE(Metrics.horizontalAdvance(QString(Caption).remove(QLatin1Char('&'))) + 8,
                Widget->width());
    } else {
      EXPECT_LE(Widget->sizeHint().width(), Widget->width());
    }
    // The caption stays inside its parent.
    EXPECT_TRUE(Widget->parentWidget()->rect().contains(Widget->geometry()))
        << Widget->geometry().x() << "," << Widget->geometry().y();
  }
  for (QWidget* Parent : Widgets + QList<QWidget*>{ARoot}) {
    const QList<QWidget*> Children = Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype I = 0; I < Children.size(); ++I) {
      for (qsizetype J = I + 1; J < Children.size(); ++J) {
        const QWidget* A = Children[I];
        const QWidget* B = Children[J];
        if (A->isHidden() || B->isHidden() || A->isWindow() || B->isWindow()) {
          continue;
        }
        EXPECT_FALSE(A->geometry().intersects(B->geometry()))
            << CaptionOf(A).toStdString() << " overlaps " << CaptionOf(B).toStdString();
      }
    }
  }
}

// No two controls the user sees at once in AWindow answer the same Alt+letter.
void ExpectDistinctMnemonics(QWidget* AWindow) {
  QMap<QKeySequence, QString> Seen;
  for (const QAbstractButton* Button : AWindow->findChildren<QAbstractButton*>()) {
    const QKeySequence Key = QKeySequence::mnemonic(Button->text());
    if (Key.isEmpty() || !Button->isVisibleTo(AWindow)) {
      continue;
    }
    EXPECT_FALSE(Seen.contains(Key))
        << Button->text().toStdString() << " and " << Seen.value(Key).toStdString();
    Seen.insert(Key, Button->text());
  }
}

} // namespace

using LayoutTest = ShellFixture;

TEST_F(LayoutTest, ControlsSitWhereTheLayoutPutsThem) {
  TForm1& F = Create();
  struct TCase {
    QWidget* Control;
    QRect Rect; // empty size: only the position is fixed
  };
  const TCase Cases[] = {
      {F.PgCtrlMain, {8, 8, 409, 417}},
      {F.BtOk, {424, 32, 75, 25}},
      {F.BtApply, {424, 64, 75, 25}},
      {F.BtCancel, {424, 96, 75, 25}},
      {F.BtHelp, {424, 336, 75, 25}},
      {F.BtAbout, {424, 368, 75, 25}},
      {F.BtQuit, {424, 400, 75, 25}},
      {Find<QGroupBox>(F, "GroupBox1"), {8, 16, 385, 57}},
      {Find<QCheckBox>(F, "ChkBWindowsStartUp"), {8, 24, 0, 0}},
      {Find<QCheckBox>(F, "ChkBallUser"), {232, 24, 0, 0}},
      {Find<QGroupBox>(F, "GroupBox2"), {8, 88, 385, 289}},
      {Find<QRadioButton>(F, "RBAutomation"), {48, 24, 0, 0}},
      {Find<QRadioButton>(F, "RBManual"), {248, 24, 0, 0}},
      {Find<QLabel>(F, "Label6"), {8, 56, 85, 28}},
      {Find<QComboBox>(F, "CBStartInterval"), {104, 64, 0, 0}},
      {Find<QLabel>(F, "Label7"), {152, 72, 0, 0}},
      {Find<TRadioGroup>(F, "RGPriority"), {16, 96, 169, 73}},
      {Find<QPushButton>(F, "BtStartVisualization"), {216, 112, 153, 25}},
      {Find<QPushButton>(F, "BtStopVisualization"), {216, 144, 153, 25}},
      {Find<QGroupBox>(F, "GroupBox3"), {16, 176, 353, 97}},
      {Find<QCheckBox>(F, "ChkBDefaultColor"), {16, 24, 0, 0}},
      {Find<QPushButton>(F, "BtColor1"), {16, 56, 75, 25}},
      {Find<QFrame>(F, "PlColor1"), {96, 56, 49, 25}},
      {Find<QPushButton>(F, "BtColor2"), {208, 56, 75, 25}},
      {Find<QFrame>(F, "PlColor2"), {288, 56, 49, 25}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(CaptionOf(Case.Control).toStdString());
    EXPECT_EQ(Case.Control->pos(), Case.Rect.topLeft());
    if (!Case.Rect.size().isEmpty()) {
      EXPECT_EQ(Case.Control->size(), Case.Rect.size());
    }
  }
  EXPECT_FALSE(Find<QCheckBox>(F, "ChkBallUser")->isVisibleTo(&F));
  EXPECT_EQ(Find<QCheckBox>(F, "ChkBallUser")->text(), "适用全部用户 ");
  EXPECT_EQ(F.PgCtrlMain->tabText(0), "选项");
  EXPECT_EQ(F.PgCtrlMain->tabText(1), "视力测验");
  EXPECT_FALSE(F.PgCtrlMain->tabIcon(0).isNull());
  EXPECT_FALSE(F.PgCtrlMain->tabIcon(1).isNull());
  EXPECT_EQ(Find<QComboBox>(F, "CBStartInterval")->width(), 41);
  QStringList Items;
  for (int I = 0; I < Find<QComboBox>(F, "CBStartInterval")->count(); ++I) {
    Items << Find<QComboBox>(F, "CBStartInterval")->itemText(I);
  }
  EXPECT_EQ(Items,
            QStringList({"15", "30", "40", "50", "60", "90", "120", "150", "180", "210", "240"}));
  EXPECT_EQ(Find<TRadioGroup>(F, "RGPriority")->title(), "优先");
  ASSERT_EQ(Find<TRadioGroup>(F, "RGPriority")->Count(), 2);
  EXPECT_EQ(Find<TRadioGroup>(F, "RGPriority")->Item(0)->text(), "用户操作频繁时启动");
  EXPECT_EQ(Find<TRadioGroup>(F, "RGPriority")->Item(1)->text(), "用户无操作时启动");
  EXPECT_TRUE(Find<QPushButton>(F, "BtStartVisualization")->font().bold());
  EXPECT_TRUE(F.BtOk->isDefault());
  // Fixed size, close button, no minimise or maximise button.
  EXPECT_EQ(F.minimumSize(), F.maximumSize());
  EXPECT_TRUE(F.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(F.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(F.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Texts are measured when a window first shows, the pages behind other tabs included, so that a
// window that stays hidden loads no fonts.
TEST_F(LayoutTest, ControlsTakeTheSizeOfTheirTextWhenTheWindowShows) {
  TForm1& F = Create();
  QLabel* const Hidden = F.TbShEyesExamination->Label13; // on the page behind the Options page
  const QSize Before = Hidden->size();
  F.show();
  EXPECT_EQ(Find<QCheckBox>(F, "ChkBWindowsStartUp")->size(),
            Find<QCheckBox>(F, "ChkBWindowsStartUp")->sizeHint());
  EXPECT_EQ(Hidden->size(), Hidden->sizeHint());
  EXPECT_NE(Hidden->size(), Before);
  EXPECT_EQ(Find<QComboBox>(F, "CBStartInterval")->size(),
            QSize(41, Find<QComboBox>(F, "CBStartInterval")->sizeHint().height()));
}

// Each language the program speaks: Chinese, its own, and every translation, at the program's
// fonts. The eye page is looked at before, during and after a test, whose captions grow.
class CaptionsFit : public ShellFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CaptionsFit, CaptionsAreReadableAndDoNotOverlap) {
  const TTranslations Language(QStringLiteral(MV_TRANSLATIONS_DIR),
                               {QString::fromLatin1(GetParam())});
  ASSERT_EQ(Language.Language(), GetParam() == std::string("zh-CN") ? "" : GetParam());
  TForm1& F = Create();
  F.show();
  {
    SCOPED_TRACE("options page");
    ExpectReadableLayout(&F);
    ExpectDistinctMnemonics(&F);
  }
  TEyeTestPage& Page = *F.TbShEyesExamination;
  F.PgCtrlMain->setCurrentWidget(&Page);
  {
    SCOPED_TRACE("eye page");
    ExpectReadableLayout(&Page);
    ExpectDistinctMnemonics(&F);
  }
  Page.StartTest();
  {
    SCOPED_TRACE("eye page, test running");
    ExpectReadableLayout(&Page);
  }
  // The lowest score there is, with a two-digit count of wrong answers.
  for (int Wrong = 0; Wrong < 40; ++Wrong) {
    Page.AnswerTask(false);
  }
  while (Page.TestRunning) {
    Page.AnswerTask(true);
  }
  {
    SCOPED_TRACE("eye page, test ended");
    ExpectReadableLayout(&Page);
  }
  {
    SCOPED_TRACE("reminders page");
    F.PgCtrlMain->setCurrentWidget(F.TbShReminders);
    ExpectReadableLayout(F.TbShReminders);
    ExpectDistinctMnemonics(&F);
  }
  // The call line at its longest: every source watched.
  Fake.Call.Set(TCallState::None);
  Platform().Call->SetOnChange([] {});
  TFmAbout About;
  About.ShowActivitySource();
  About.show();
  {
    SCOPED_TRACE("about box");
    ExpectReadableLayout(&About);
    ExpectDistinctMnemonics(&About);
  }
  F.History1Click();
  ASSERT_NE(F.HistoryWindow(), nullptr);
  {
    SCOPED_TRACE("history window");
    ExpectReadableLayout(F.HistoryWindow());
    ExpectDistinctMnemonics(F.HistoryWindow());
  }
  for (const QPushButton* Button : {F.BtOk, F.BtApply, F.BtCancel, F.BtHelp, F.BtAbout, F.BtQuit}) {
    EXPECT_FALSE(Button->geometry().intersects(F.PgCtrlMain->geometry()));
    EXPECT_TRUE(F.rect().contains(Button->geometry()));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit, ::testing::Values("zh-CN", "en"));
