/*
 * Builds the page's controls at fixed positions and moves the settings between them and a
 * TOptions. Load fills the controls, Store reads them back, and the two colours live in fields of
 * their own because the swatches only display them. User clicks run the handlers that report
 * through OnChanged, while changes of mode made in code only refresh which controls are enabled.
 * The constructor creates the controls first, then connects them, then loads the defaults and adds
 * the accessible texts, since the later steps use the controls of the earlier ones.
 */
#include "TOptionsPage.h"

#include "ColorText.h"
#include "TRadioGroup.h"
#include "platform/Fonts.h"
#include "platform/FormStyle.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// Returns the control it was given, so that a member is created, named and assigned in one
// expression.
template <class TControl> TControl* Named(TControl* AControl, const char* AName) {
  AControl->setObjectName(QLatin1String(AName));
  return AControl;
}

template <class TControl> TControl* Place(TControl* AControl, int ALeft, int ATop) {
  AControl->move(ALeft, ATop);
  FitToText(AControl);
  return AControl;
}

QPushButton* MakeButton(QWidget* AParent, const QString& ACaption, int ALeft, int ATop, int AWidth,
                        int AHeight) {
  auto* Button = new QPushButton(ACaption, AParent);
  // An auto-default button in a dialog can be pressed by Enter; these act only when chosen
  // themselves.
  Button->setAutoDefault(false);
  Button->setGeometry(ALeft, ATop, AWidth, AHeight);
  return Button;
}

// ALength runs along the line and the other side is 2 pixels, the room a sunken line takes.
// Bevel1, at top 16 with length 153, so ends at 169.
QFrame* MakeLine(QWidget* AParent, bool AVertical, int ALeft, int ATop, int ALength) {
  auto* Line = new QFrame(AParent);
  Line->setFrameShape(AVertical ? QFrame::VLine : QFrame::HLine);
  Line->setFrameShadow(QFrame::Sunken);
  if (AVertical) {
    Line->setGeometry(ALeft, ATop, 2, ALength);
  } else {
    Line->setGeometry(ALeft, ATop, ALength, 2);
  }
  return Line;
}

// An index that names no item leaves the list without a selection.
void SetComboIndex(QComboBox* ACombo, int AIndex) {
  // The index is kept as it is or becomes -1, never the nearest item, so a stored index past the
  // end shows an empty choice, and Store then hands back -1 until an item is picked.
  ACombo->setCurrentIndex(AIndex >= 0 && AIndex < ACombo->count() ? AIndex : -1);
}

// Auto-exclusive radio buttons cannot be cleared directly.
void SetRadio(QRadioButton* AButton, bool AChecked) {
  // With exclusivity off, this button changes without touching its neighbour, so a caller has to
  // set both buttons of a pair to end with at most one checked.
  AButton->setAutoExclusive(false);
  AButton->setChecked(AChecked);
  AButton->setAutoExclusive(true);
}

// Tab enters a group of radio buttons at its checked one, where the arrow keys then choose; by
// itself Qt moves the Tab stop only when a button gets the focus, not when a button is checked.
void TabToTheCheckedOne(const QList<QRadioButton*>& AGroup) {
  // The list is captured by value, because the callers pass a temporary that is gone when a later
  // toggle runs this.
  const auto Follow = [AGroup] {
    const bool AnyChecked =
        std::any_of(AGroup.begin(), AGroup.end(), [](QRadioButton* B) { return B->isChecked(); });
    for (QRadioButton* Button : AGroup) {
      // With one button checked, the other takes focus by click only and Tab passes it by. With
      // none checked both stay Tab stops, or the keyboard could not enter the group. The button
      // with the focus keeps its stop while the choice moves.
      const bool Stop = !AnyChecked || Button->isChecked() || Button->hasFocus();
      Button->setFocusPolicy(Stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
  };
  for (QRadioButton* Button : AGroup) {
    // The button is also the context object, so the connection ends with it. A change of choice
    // toggles two buttons and runs this twice; the last run sees the final state.
    QObject::connect(Button, &QRadioButton::toggled, Button, Follow);
  }
  // Sets the stops for the present state, as no toggle may follow for a long time.
  Follow();
}

} // namespace

TOptionsPage::TOptionsPage(QWidget* AParent) : QWidget(AParent) {
  const QFont Song13 = SongFont(13);
  const QFont Song13Bold = SongFont(13, true);
  const TOptions Defaults;

  GroupBox1 = Named(new QGroupBox(tr("一般设置"), this), "GroupBox1");
  GroupBox1->setFont(Song13);
  GroupBox1->setGeometry(8, 16, 385, 57);
  ChkBWindowsStartUp =
      Named(Place(new QCheckBox(tr("随系统启动"), GroupBox1), 8, 24), "ChkBWindowsStartUp");
  ChkBallUser = Named(Place(new QCheckBox(tr("适用全部用户 "), GroupBox1), 232, 24), "ChkBallUser");
  // Never shown here, yet Load and Store still carry its value, so saving the page keeps the
  // stored setting.
  ChkBallUser->setVisible(false);

  GroupBox2 = Named(new QGroupBox(tr("视觉训练"), this), "GroupBox2");
  GroupBox2->setFont(Song13);
  GroupBox2->setGeometry(8, 88, 385, 289);
  RBAutomation = Named(Place(new QRadioButton(tr("自动启动"), GroupBox2), 48, 24), "RBAutomation");
  RBManual = Named(Place(new QRadioButton(tr("手动启动"), GroupBox2), 248, 24), "RBManual");
  Bevel1 = Named(MakeLine(GroupBox2, true, 200, 16, 153), "Bevel1");
  Bevel2 = Named(MakeLine(GroupBox2, false, 8, 48, 185), "Bevel2");
  Bevel3 = Named(MakeLine(GroupBox2, false, 208, 48, 169), "Bevel3");

  Label6 = Named(new QLabel(tr("训练间隔时间"), GroupBox2), "Label6");
  Label6->setWordWrap(true);
  Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label6->setGeometry(8, 56, 85, 28);
  CBStartInterval = Named(new QComboBox(GroupBox2), "CBStartInterval");
  // The item's position is what TOptions::StartInterval holds, not the minutes, so the items must
  // stay in the order of IntervalChoices.
  for (const int Minutes : TOptions::IntervalChoices) {
    CBStartInterval->addItem(QString::number(Minutes));
  }
  CBStartInterval->setGeometry(104, 64, 41, CBStartInterval->height());
  FitToText(CBStartInterval, true);
  // Sends the list's key presses through eventFilter first, which drops typed characters.
  CBStartInterval->installEventFilter(this);
  Label7 = Named(Place(new QLabel(tr("分钟."), GroupBox2), 152, 72), "Label7");
  LbNextVisualization = Named(new QLabel(GroupBox2), "LbNextVisualization");
  LbNextVisualization->setWordWrap(true);
  LbNextVisualization->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LbNextVisualization->setGeometry(208, 56, 169, 40);

  RGPriority = Named(new TRadioGroup(GroupBox2), "RGPriority");
  RGPriority->setTitle(tr("优先"));
  RGPriority->setGeometry(16, 96, 169, 73);
  RGPriority->SetItems({tr("用户操作频繁时启动"), tr("用户无操作时启动")});

  BtStartVisualization =
      Named(MakeButton(GroupBox2, tr("启动视觉训练"), 216, 112, 153, 25), "BtStartVisualization");
  BtStartVisualization->setFont(Song13Bold);
  BtStopVisualization =
      Named(MakeButton(GroupBox2, tr("停止视觉训练"), 216, 144, 153, 25), "BtStopVisualization");
  BtStopVisualization->setFont(Song13Bold);

  GroupBox3 = Named(new QGroupBox(tr("颜色"), GroupBox2), "GroupBox3");
  GroupBox3->setGeometry(16, 176, 353, 97);
  ChkBDefaultColor =
      Named(Place(new QCheckBox(tr("默认颜色"), GroupBox3), 16, 24), "ChkBDefaultColor");
  BtColor1 = Named(MakeButton(GroupBox3, tr("第一颜色"), 16, 56, 75, 25), "BtColor1");
  PlColor1 = Named(new QFrame(GroupBox3), "PlColor1");
  PlColor1->setGeometry(96, 56, 49, 25);
  BtColor2 = Named(MakeButton(GroupBox3, tr("第二颜色"), 208, 56, 75, 25), "BtColor2");
  PlColor2 = Named(new QFrame(GroupBox3), "PlColor2");
  PlColor2->setGeometry(288, 56, 49, 25);
  for (QFrame* Panel : {PlColor1, PlColor2}) {
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The swatch colour is the palette's Window colour, which is painted only when the frame fills
    // its own background.
    Panel->setAutoFillBackground(true);
  }

  // The clicked signal comes from the user's action and not from setChecked, so loading the
  // options does not report a change.
  connect(ChkBWindowsStartUp, &QCheckBox::clicked, this, [this] { ChkBWindowsStartUpClick(); });
  connect(RBAutomation, &QRadioButton::clicked, this, [this] { RBAutomationClick(); });
  connect(RBManual, &QRadioButton::clicked, this, [this] { RBManualClick(); });
  // The enabled states follow the mode however it is set (the popup's "自动" sets it in code).
  connect(RBAutomation, &QRadioButton::toggled, this, [this] { UpdateControlStates(); });
  connect(RBManual, &QRadioButton::toggled, this, [this] { UpdateControlStates(); });
  connect(ChkBDefaultColor, &QCheckBox::clicked, this, [this] { ChkBDefaultColorClick(); });
  connect(BtColor1, &QPushButton::clicked, this, [this] { BtColor1Click(); });
  connect(BtColor2, &QPushButton::clicked, this, [this] { BtColor2Click(); });
  connect(BtStartVisualization, &QPushButton::clicked, this, [this] {
    // Calling an empty std::function throws, so a page without a handler ignores the button.
    if (OnStartVisualization) {
      OnStartVisualization();
    }
  });
  connect(BtStopVisualization, &QPushButton::clicked, this, [this] {
    if (OnStopVisualization) {
      OnStopVisualization();
    }
  });
  // Needs every control above, since it ends in UpdateControlStates and describes the colours on
  // the swatches and their buttons.
  Load(Defaults);
  DescribeControls();
}

void TOptionsPage::Load(const TOptions& AOptions) {
  ChkBWindowsStartUp->setChecked(AOptions.StartWithWindows);
  ChkBallUser->setChecked(AOptions.ForAllUsers);
  // Selecting one mode clears the other, clearing one selects nothing: both set is manual mode,
  // neither set leaves no mode selected.
  SetRadio(RBAutomation, AOptions.Automation && !AOptions.Manual);
  SetRadio(RBManual, AOptions.Manual);
  // Out-of-range values are clamped by the group: with its two items, 5 selects the second and
  // Store gives back 1, while -4 selects none and gives back -1.
  RGPriority->SetItemIndex(AOptions.Priority);
  SetComboIndex(CBStartInterval, AOptions.StartInterval);
  ChkBDefaultColor->setChecked(AOptions.DefaultColor);
  // Both fields are set before either swatch is painted, because SetPanelColor describes both
  // colours each time.
  FColor1 = AOptions.Color1;
  FColor2 = AOptions.Color2;
  SetPanelColor(PlColor1, FColor1);
  SetPanelColor(PlColor2, FColor2);
  // The toggled signals do not cover this: they stay silent when the mode is unchanged, and the
  // default colour box has no such connection.
  UpdateControlStates();
}

// Writes what the controls show, which can differ from what was loaded: options with both modes
// set come back as manual only.
void TOptionsPage::Store(TOptions& AOptions) const {
  AOptions.StartWithWindows = ChkBWindowsStartUp->isChecked();
  AOptions.ForAllUsers = ChkBallUser->isChecked();
  AOptions.Automation = RBAutomation->isChecked();
  AOptions.Manual = RBManual->isChecked();
  AOptions.Priority = RGPriority->ItemIndex();
  AOptions.StartInterval = CBStartInterval->currentIndex();
  AOptions.DefaultColor = ChkBDefaultColor->isChecked();
  AOptions.Color1 = FColor1;
  AOptions.Color2 = FColor2;
}

// Qt ignores unchecking the checked button of an exclusive pair, so in the switch to manual the
// second line does the work, by checking RBManual and thereby clearing RBAutomation. The enabled
// states follow through toggled; OnChanged is not called.
void TOptionsPage::SetAutomatic(bool AAutomatic) {
  RBAutomation->setChecked(AAutomatic);
  RBManual->setChecked(!AAutomatic);
}

bool TOptionsPage::Automatic() const {
  return RBAutomation->isChecked();
}

// Not the opposite of Automatic(): after loading options with neither mode set, both return false.
bool TOptionsPage::Manual() const {
  return RBManual->isChecked();
}

void TOptionsPage::SetNextVisualizationText(const QString& AText) {
  LbNextVisualization->setText(AText);
}

// Returning true ends the event here, before the list sees it; other events go on as usual.
bool TOptionsPage::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == CBStartInterval && AEvent->type() == QEvent::KeyPress) {
    return CBStartIntervalKeyPress(static_cast<QKeyEvent*>(AEvent));
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

void TOptionsPage::showEvent(QShowEvent* AEvent) {
  QWidget::showEvent(AEvent);
  if (!FShownOnce) {
    FShownOnce = true;
    // 41 wide: at the page's 13 pixels the arrow would leave no room for two digits. Set at the
    // first show, since a list's font change lays out its items, which loads the fonts.
    CBStartInterval->setFont(SongFont(12));
    // The constructor fitted the list with the larger font, so it is fitted again after the
    // change.
    FitToText(CBStartInterval, true);
  }
}

// No mode selected counts as not automatic: the interval and the priority are disabled, and the
// start and stop buttons work.
void TOptionsPage::UpdateControlStates() {
  const bool Automatic = RBAutomation->isChecked();
  CBStartInterval->setEnabled(Automatic);
  RGPriority->setEnabled(Automatic);
  BtStartVisualization->setEnabled(!Automatic);
  BtStopVisualization->setEnabled(!Automatic);
  BtColor1->setEnabled(!ChkBDefaultColor->isChecked());
  BtColor2->setEnabled(!ChkBDefaultColor->isChecked());
}

void TOptionsPage::Changed() {
  if (OnChanged) {
    OnChanged();
  }
}

// A click on the mode already selected toggles nothing but still arrives here, so it too is
// reported as a change.
void TOptionsPage::RBAutomationClick() {
  UpdateControlStates();
  Changed();
}

void TOptionsPage::RBManualClick() {
  UpdateControlStates();
  Changed();
}

void TOptionsPage::ChkBWindowsStartUpClick() {
  Changed();
}

void TOptionsPage::ChkBDefaultColorClick() {
  // Repeats the colour part of UpdateControlStates, as nothing else follows this box when the user
  // clicks it.
  BtColor1->setEnabled(!ChkBDefaultColor->isChecked());
  BtColor2->setEnabled(!ChkBDefaultColor->isChecked());
  Changed();
}

void TOptionsPage::BtColor1Click() {
  // Works on a copy, so a cancelled dialog leaves the colour and the remembered one alone. The
  // start value is the last choice made with either button, not the colour this swatch shows.
  TColor Color = FLastDialogColor;
  if (Platform().Dialogs->ChooseColor(Color)) {
    FLastDialogColor = Color;
    FColor1 = Color;
    SetPanelColor(PlColor1, FColor1);
  }
}

void TOptionsPage::BtColor2Click() {
  TColor Color = FLastDialogColor;
  if (Platform().Dialogs->ChooseColor(Color)) {
    FLastDialogColor = Color;
    FColor2 = Color;
    SetPanelColor(PlColor2, FColor2);
  }
}

// For example, 5 carries printable text and is dropped, and so is the space. An arrow key carries
// no text and Enter a control character, so both pass.
bool TOptionsPage::CBStartIntervalKeyPress(QKeyEvent* AKey) {
  // Every typed character is dropped; the arrow and page keys step through the list as in any
  // drop-down list, and Enter and Esc still reach the window's buttons.
  return !AKey->text().isEmpty() && AKey->text().at(0).isPrint();
}

// The caller stores the colour in FColor1 or FColor2 beforehand: the description is made from
// those fields, not from AColor.
void TOptionsPage::SetPanelColor(QFrame* APanel, TColor AColor) {
  QPalette Palette = APanel->palette();
  Palette.setColor(QPalette::Window,
                   QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor)));
  APanel->setPalette(Palette);
  DescribeColors();
}

void TOptionsPage::DescribeControls() {
  // A list is named by its label.
  Label6->setBuddy(CBStartInterval);
  ChkBWindowsStartUp->setAccessibleDescription(tr("登录时启动本程序"));
  ChkBallUser->setAccessibleDescription(tr("为这台电脑的全部用户随系统启动"));
  RBAutomation->setAccessibleDescription(tr("每隔所选的时间启动视觉训练"));
  RBManual->setAccessibleDescription(tr("只用按钮或菜单启动视觉训练"));
  CBStartInterval->setAccessibleDescription(tr("两次视觉训练之间的分钟数"));
  // Needs the two items made by SetItems, since Item gives null for a missing one. Calling
  // SetItems again would replace the buttons and lose their descriptions and Tab stops.
  RGPriority->Item(0)->setAccessibleDescription(tr("时间一到就启动"));
  RGPriority->Item(1)->setAccessibleDescription(tr("等到用户不操作时再启动"));
  BtStartVisualization->setAccessibleDescription(tr("现在开始一次视觉训练"));
  BtStopVisualization->setAccessibleDescription(tr("停止正在进行的视觉训练"));
  ChkBDefaultColor->setAccessibleDescription(tr("使用训练脚本自己的颜色"));
  PlColor1->setAccessibleDescription(tr("第一颜色的色样"));
  PlColor2->setAccessibleDescription(tr("第二颜色的色样"));
  TabToTheCheckedOne({RBAutomation, RBManual});
  TabToTheCheckedOne({RGPriority->Item(0), RGPriority->Item(1)});
}

// Renews the texts for both colours whichever one changed, so they cannot fall behind the
// swatches.
void TOptionsPage::DescribeColors() {
  // The swatch says its colour, and so does its button, which is what the keyboard reaches.
  const QString First = ColorText(FColor1);
  const QString Second = ColorText(FColor2);
  PlColor1->setAccessibleName(First);
  PlColor2->setAccessibleName(Second);
  BtColor1->setAccessibleDescription(First);
  BtColor2->setAccessibleDescription(Second);
}
