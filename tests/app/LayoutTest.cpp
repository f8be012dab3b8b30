/*
 * Measures the real windows to catch captions that are cut off, drawn without glyphs or
 * overlapping. A table fixes where the main window's controls sit, and a parameterised test
 * repeats the general checks per language by handing each page or window to two shared helpers.
 * The translation is loaded before the form is created, and windows are shown before the helpers
 * run, because controls take their text's size on showing.
 */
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

// Check boxes, radio buttons and push buttons all come under QAbstractButton. Other widgets, such
// as combo boxes and frames, give an empty string, which makes ExpectReadableLayout() skip its
// caption size checks for them. Mnemonic '&' characters are left in.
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
    // isHidden() reflects the widget's own state, not its parents'. Controls on a page behind
    // another tab are therefore still measured, although that page itself is skipped.
    if (Widget->isHidden()) {
      continue;
    }
    const QString Caption = CaptionOf(Widget);
    SCOPED_TRACE(Caption.toStdString());
    // Taken from each widget's own font, since some controls differ, such as the bold start
    // button.
    const QFontMetrics Metrics(Widget->font());
    for (const QChar C : Caption) {
      EXPECT_TRUE(C.isSpace() || Metrics.inFont(C))
          << "no glyph for U+" << std::hex << int(C.unicode());
    }
    // A group box is judged by its title alone: a title 100 pixels wide needs a box of at least
    // 116.
    if (const auto* Group = qobject_cast<QGroupBox*>(Widget)) {
      // The title sits in the frame's top line, between its left and right edge.
      EXPECT_LE(QFontMetrics(Group->font()).horizontalAdvance(Caption) + 16, Group->width());
      continue;
    }
    // Asks the style for the text field's share of the combo box, so the room measured leaves out
    // the arrow and the frame.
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
    // The bar's size hint is the width it needs to show its tabs in full.
    if (const auto* Tabs = qobject_cast<QTabWidget*>(Widget)) {
      EXPECT_LE(Tabs->tabBar()->sizeHint().width(), Tabs->width());
    }
    if (Caption.isEmpty()) {
      continue;
    }
    const auto* Label = qobject_cast<QLabel*>(Widget);
    // A wrapping label may use several lines, so its text is laid out at the label's width and the
    // resulting height is compared.
    if (Label && Label->wordWrap()) {
      EXPECT_LE(Metrics.boundingRect(Widget->rect(), Qt::TextWordWrap, Caption).height(),
                Widget->height());
    } else if (qobject_cast<QPushButton*>(Widget)) {
      // The mnemonic's '&' is not drawn.
      EXPECT_LE(Metrics.horizontalAdvance(QString(Caption).remove(QLatin1Char('&'))) + 8,
                Widget->width());
    } else {
      // Check boxes, radio buttons and one-line labels: the size hint also covers the indicator
      // beside the text, which the text width alone would miss.
      EXPECT_LE(Widget->sizeHint().width(), Widget->width());
    }
    // The caption stays inside its parent.
    EXPECT_TRUE(Widget->parentWidget()->rect().contains(Widget->geometry()))
        << Widget->geometry().x() << "," << Widget->geometry().y();
  }
  // Geometry is relative to the parent, so rectangles can be compared only among children of the
  // same parent. ARoot is added because findChildren() does not return the root itself.
  for (QWidget* Parent : Widgets + QList<QWidget*>{ARoot}) {
    const QList<QWidget*> Children = Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype I = 0; I < Children.size(); ++I) {
      // Starting at I + 1 compares each pair once and never a widget with itself.
      for (qsizetype J = I + 1; J < Children.size(); ++J) {
        const QWidget* A = Children[I];
        const QWidget* B = Children[J];
        // Tab pages lie on top of each other in one parent, so hidden ones must be left out. Child
        // windows are left out too, because their geometry is in screen coordinates.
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
    // Gives Alt plus the letter after '&', or an empty sequence for a caption without a mnemonic.
    const QKeySequence Key = QKeySequence::mnemonic(Button->text());
    // Unlike isHidden() above, isVisibleTo() takes the parents up to AWindow into account. Buttons
    // on a tab page behind the current one drop out, so two pages may use the same letter.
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

// The main window's layout: each control by its name, its parent, its place and size, and its
// caption. An empty size fixes only the position (the control takes its text's size); an empty
// caption is not compared.
struct TPlace {
  const char* Name;
  const char* Parent;
  // Relative to Parent, not to the window. BtColor1 at (16, 56) lies in GroupBox3 at (16, 176),
  // which puts it at (32, 232) in GroupBox2.
  QRect Rect;
  // Must not be null: the test reads its first character to see whether there is a caption to
  // compare.
  const char* Caption;
};

const TPlace Layout[] = {
    {"PgCtrlMain", "Form1", {8, 8, 409, 417}, ""},
    {"BtOk", "Form1", {424, 32, 75, 25}, "确定"},
    {"BtApply", "Form1", {424, 64, 75, 25}, "应用"},
    {"BtCancel", "Form1", {424, 96, 75, 25}, "取消"},
    {"BtHelp", "Form1", {424, 336, 75, 25}, "帮助"},
    {"BtAbout", "Form1", {424, 368, 75, 25}, "关于"},
    {"BtQuit", "Form1", {424, 400, 75, 25}, "离开"},
    {"GroupBox1", "TbShOptions", {8, 16, 385, 57}, "一般设置"},
    {"ChkBWindowsStartUp", "GroupBox1", {8, 24, 0, 0}, "随系统启动"},
    {"ChkBallUser", "GroupBox1", {232, 24, 0, 0}, "适用全部用户 "},
    {"GroupBox2", "TbShOptions", {8, 88, 385, 289}, "视觉训练"},
    {"RBAutomation", "GroupBox2", {48, 24, 0, 0}, "自动启动"},
    {"RBManual", "GroupBox2", {248, 24, 0, 0}, "手动启动"},
    {"Bevel1", "GroupBox2", {200, 16, 2, 153}, ""},
    {"Bevel2", "GroupBox2", {8, 48, 185, 2}, ""},
    {"Bevel3", "GroupBox2", {208, 48, 169, 2}, ""},
    {"Label6", "GroupBox2", {8, 56, 85, 28}, "训练间隔时间"},
    {"CBStartInterval", "GroupBox2", {104, 64, 0, 0}, ""},
    {"Label7", "GroupBox2", {152, 72, 0, 0}, "分钟."},
    {"RGPriority", "GroupBox2", {16, 96, 169, 73}, "优先"},
    {"BtStartVisualization", "GroupBox2", {216, 112, 153, 25}, "启动视觉训练"},
    {"BtStopVisualization", "GroupBox2", {216, 144, 153, 25}, "停止视觉训练"},
    {"GroupBox3", "GroupBox2", {16, 176, 353, 97}, "颜色"},
    {"ChkBDefaultColor", "GroupBox3", {16, 24, 0, 0}, "默认颜色"},
    {"BtColor1", "GroupBox3", {16, 56, 75, 25}, "第一颜色"},
    {"PlColor1", "GroupBox3", {96, 56, 49, 25}, ""},
    {"BtColor2", "GroupBox3", {208, 56, 75, 25}, "第二颜色"},
    {"PlColor2", "GroupBox3", {288, 56, 49, 25}, ""},
};

TEST_F(LayoutTest, ControlsSitWhereTheLayoutPutsThem) {
  TForm1& F = Create();
  for (const TPlace& Place : Layout) {
    SCOPED_TRACE(Place.Name);
    const QWidget* Control = Find<QWidget>(F, Place.Name);
    // Stops before the next line would use a null parent.
    ASSERT_NE(Control->parentWidget(), nullptr);
    EXPECT_EQ(Control->parentWidget()->objectName(), Place.Parent);
    EXPECT_EQ(Control->pos(), Place.Rect.topLeft());
    // QSize counts as empty when either side is zero or less, so the 0, 0 entries check the
    // position alone.
    if (!Place.Rect.size().isEmpty()) {
      EXPECT_EQ(Control->size(), Place.Rect.size());
    }
    if (*Place.Caption) {
      EXPECT_EQ(CaptionOf(Control), QString::fromUtf8(Place.Caption));
    }
  }
  // The box has its place in the table but must not be offered to the user. isVisibleTo() is
  // needed because the form is never shown in this test, where isVisible() would be false for
  // every control.
  EXPECT_FALSE(Find<QCheckBox>(F, "ChkBallUser")->isVisibleTo(&F));
  EXPECT_EQ(Find<QTabWidget>(F, "PgCtrlMain")->tabText(0), "选项");
  EXPECT_EQ(Find<QTabWidget>(F, "PgCtrlMain")->tabText(1), "视力测验");
  EXPECT_FALSE(Find<QTabWidget>(F, "PgCtrlMain")->tabIcon(0).isNull());
  EXPECT_FALSE(Find<QTabWidget>(F, "PgCtrlMain")->tabIcon(1).isNull());
  EXPECT_EQ(Find<QComboBox>(F, "CBStartInterval")->width(), 41);
  QStringList Items;
  for (int I = 0; I < Find<QComboBox>(F, "CBStartInterval")->count(); ++I) {
    Items << Find<QComboBox>(F, "CBStartInterval")->itemText(I);
  }
  EXPECT_EQ(Items,
            QStringList({"15", "30", "40", "50", "60", "90", "120", "150", "180", "210", "240"}));
  ASSERT_EQ(Find<TRadioGroup>(F, "RGPriority")->Count(), 2);
  EXPECT_EQ(Find<TRadioGroup>(F, "RGPriority")->Item(0)->text(), "用户操作频繁时启动");
  EXPECT_EQ(Find<TRadioGroup>(F, "RGPriority")->Item(1)->text(), "用户无操作时启动");
  EXPECT_TRUE(Find<QPushButton>(F, "BtStartVisualization")->font().bold());
  EXPECT_TRUE(Find<QPushButton>(F, "BtOk")->isDefault());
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
  QLabel* const Hidden = F.EyeTestPage().Label13; // on the page behind the Options page
  // Kept so that the check after show() proves the size changed then, rather than having been
  // right from the start.
  const QSize Before = Hidden->size();
  F.show();
  EXPECT_EQ(Find<QCheckBox>(F, "ChkBWindowsStartUp")->size(),
            Find<QCheckBox>(F, "ChkBWindowsStartUp")->sizeHint());
  EXPECT_EQ(Hidden->size(), Hidden->sizeHint());
  EXPECT_NE(Hidden->size(), Before);
  // Only the height follows the text; the width stays at 41.
  EXPECT_EQ(Find<QComboBox>(F, "CBStartInterval")->size(),
            QSize(41, Find<QComboBox>(F, "CBStartInterval")->sizeHint().height()));
}

// Each language the program speaks: Chinese, its own, and every translation, at the program's
// fonts. The eye page is looked at before, during and after a test, whose captions grow.
class CaptionsFit : public ShellFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CaptionsFit, CaptionsAreReadableAndDoNotOverlap) {
  // Loaded before Create(), so the controls are built with captions in the language under test.
  const TTranslations Language(QStringLiteral(MV_TRANSLATIONS_DIR),
                               {QString::fromLatin1(GetParam())});
  // Chinese is the language of the source texts, so for "zh-CN" no translation is in use and the
  // name is empty; "en" must report "en". Comparing with a std::string compares the characters,
  // not the pointers.
  ASSERT_EQ(Language.Language(), GetParam() == std::string("zh-CN") ? "" : GetParam());
  TForm1& F = Create();
  F.show();
  {
    SCOPED_TRACE("options page");
    ExpectReadableLayout(&F);
    ExpectDistinctMnemonics(&F);
  }
  TEyeTestPage& Page = F.EyeTestPage();
  Find<QTabWidget>(F, "PgCtrlMain")->setCurrentWidget(&Page);
  {
    SCOPED_TRACE("eye page");
    ExpectReadableLayout(&Page);
    // Checked on the whole window, because the buttons beside the tabs are visible together with
    // the page and share its Alt letters.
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
  // The number of right answers needed is left to the page: the loop goes on until the test ends
  // by itself, so that the result captions are the ones measured next.
  while (Page.TestRunning) {
    Page.AnswerTask(true);
  }
  {
    SCOPED_TRACE("eye page, test ended");
    ExpectReadableLayout(&Page);
  }
  {
    SCOPED_TRACE("reminders page");
    Find<QTabWidget>(F, "PgCtrlMain")->setCurrentWidget(&F.RemindersPage());
    ExpectReadableLayout(&F.RemindersPage());
    ExpectDistinctMnemonics(&F);
  }
  // The call line at its longest: every source watched.
  Fake.Call.Set(TCallState::None);
  Platform().Call->SetOnChange([] {});
  TFmAbout About;
  // Comes after the call state and listener are set, so the line reflects them when the box is
  // measured.
  About.ShowActivitySource();
  About.show();
  {
    SCOPED_TRACE("about box");
    ExpectReadableLayout(&About);
    ExpectDistinctMnemonics(&About);
  }
  F.History1Click();
  // The window is there only after History1Click(), and the checks below dereference it.
  ASSERT_NE(F.HistoryWindow(), nullptr);
  {
    SCOPED_TRACE("history window");
    ExpectReadableLayout(F.HistoryWindow());
    ExpectDistinctMnemonics(F.HistoryWindow());
  }
  for (const QPushButton* Button :
       {Find<QPushButton>(F, "BtOk"), Find<QPushButton>(F, "BtApply"),
        Find<QPushButton>(F, "BtCancel"), Find<QPushButton>(F, "BtHelp"),
        Find<QPushButton>(F, "BtAbout"), Find<QPushButton>(F, "BtQuit")}) {
    // The buttons and the tab widget are all children of the form, so their rectangles share one
    // coordinate system. In the table the tabs cover x from 8 to 416 and the buttons start at 424.
    EXPECT_FALSE(Button->geometry().intersects(Find<QTabWidget>(F, "PgCtrlMain")->geometry()));
    EXPECT_TRUE(F.rect().contains(Button->geometry()));
  }
}

// The languages are listed by hand: a new translation is not checked until its code is added here.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit, ::testing::Values("zh-CN", "en"));
