#include "TFmAbout.h"

#include "platform/Fonts.h"
#include "platform/FormStyle.h"
#include "platform/Platform.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int ClientWidth = 289;
constexpr int ClientHeight = 241;

void SetLinkLook(QLabel* ALabel, TColor AColor, bool AUnderline) {
  QFont Font = ALabel->font();
  Font.setBold(true);
  Font.setUnderline(AUnderline);
  ALabel->setFont(Font);
  QPalette Palette = ALabel->palette();
  Palette.setColor(QPalette::WindowText,
                   QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor)));
  ALabel->setPalette(Palette);
}

// The link paints its text itself. A label that has once had the keyboard focus paints through a
// text document of its own, which leaves out the font's underline.
class TLinkLabel : public QLabel {
public:
  using QLabel::QLabel;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    style()->drawItemText(&Painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          text(), foregroundRole());
  }
};

constexpr TColor clNavy = 0x800000;
constexpr TColor clGreen = 0x008000;

} // namespace

TFmAbout::TFmAbout(QWidget* AParent) : QDialog(AParent) {
  ApplyFormStyle(this);
  setObjectName(QStringLiteral("FmAbout"));
  setWindowTitle(tr("关于"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, ClientHeight);
  setFont(SongFont(12));

  GroupBox1 = new QGroupBox(tr("产品信息"), this);
  GroupBox1->setFont(SongFont(13, true));
  GroupBox1->setGeometry(8, 8, 273, 105);
  Label1 = new QLabel(QStringLiteral("Mirovale"), GroupBox1);
  Label1->setFont(ArialFont(12, true));
  Label1->move(16, 24);
  FitToText(Label1);
  LbVersion = new QLabel(tr("版本:"), GroupBox1);
  LbVersion->setFont(SongFont(13, true));
  LbVersion->setGeometry(184, 24, 81, 17);
  LbActivitySource = new QLabel(GroupBox1);
  LbActivitySource->setGeometry(16, 76, 249, 17);
  LbCallSources = new QLabel(GroupBox1);
  LbCallSources->setGeometry(16, 52, 249, 17);

  // The link's text comes at the first show: a label that takes the focus lays its text out when
  // it is polished, which would load the fonts at start-up for a box that may never open.
  LbSite = new TLinkLabel(this);
  LbSite->setFont(ArialFont(16, true));
  LbSite->setGeometry(16, 211, 160, 19);
  // A font taller than the label's 19 pixels, as the fallback for Arial may be, would push the
  // hover underline out of the label when centred; set on the bottom, the underline, which lies
  // within the font's descent, stays inside.
  LbSite->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  LbSite->setCursor(Qt::PointingHandCursor);
  LbSite->installEventFilter(this);
  SetLinkLook(LbSite, clGreen, false);

  Button1 = new QPushButton(tr("确定"), this);
  Button1->setGeometry(206, 208, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  // The link is reached with Tab after the button, which keeps the focus when the box opens; it
  // shows the focus with the look it has under the mouse.
  LbSite->setFocusPolicy(Qt::TabFocus);
  setTabOrder(Button1, LbSite);
  LbSite->setAccessibleDescription(tr("在浏览器中打开网站"));
  Button1->setAccessibleDescription(tr("关闭此窗口"));

  FormCreate();
}

void TFmAbout::FormCreate() {
  LbVersion->setText(tr("版本: 2.0"));
}

void TFmAbout::ShowActivitySource() {
  const QString Source = Platform().Hook->ActivitySource();
  LbActivitySource->setText(tr("活动来源: ") + (Source.isEmpty() ? tr("无") : Source));
}

void TFmAbout::ShowCallSources() {
  const TCallWatch Watch = Platform().Call->Watched();
  QStringList Sources;
  if (Watch.Microphone) {
    Sources << tr("麦克风");
  }
  if (Watch.Camera) {
    Sources << tr("摄像头");
  }
  if (Watch.Screen) {
    Sources << tr("屏幕");
  }
  LbCallSources->setText(tr("通话: ") +
                         (Watch.Through.isEmpty() || Sources.isEmpty()
                              ? tr("无")
                              : tr("%1 (%2)").arg(Watch.Through, Sources.join(tr("、")))));
}

void TFmAbout::Button1Click() {
  accept();
}

void OpenMakerSite() {
  Platform().Desktop->ShellOpen(QStringLiteral("https://mirovale.example/"));
}

void TFmAbout::LbSiteClick() {
  OpenMakerSite();
}

void TFmAbout::LbSiteMouseEnter() {
  SetLinkLook(LbSite, clNavy, true);
}

void TFmAbout::LbSiteMouseLeave() {
  SetLinkLook(LbSite, clGreen, false);
}

bool TFmAbout::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == LbSite) {
    switch (AEvent->type()) {
    case QEvent::Enter:
    case QEvent::FocusIn:
      LbSiteMouseEnter();
      break;
    case QEvent::Leave:
    case QEvent::FocusOut:
      LbSiteMouseLeave();
      break;
    case QEvent::KeyPress: {
      const auto* Key = static_cast<QKeyEvent*>(AEvent);
      if ((Key->key() == Qt::Key_Space || Key->key() == Qt::Key_Return ||
           Key->key() == Qt::Key_Enter) &&
          !(Key->modifiers() & ~Qt::KeypadModifier)) {
        if (!Key->isAutoRepeat()) {
          LbSiteClick();
        }
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton &&
          LbSite->rect().contains(static_cast<QMouseEvent*>(AEvent)->position().toPoint())) {
        LbSiteClick();
      }
      break;
    default:
      break;
    }
  }
  return QDialog::eventFilter(AWatched, AEvent);
}

void TFmAbout::keyPressEvent(QKeyEvent* AEvent) {
  // Esc belongs to the program's global key handling (it hides the main window); the box has no
  // cancel button, so it stays open.
  if (AEvent->key() == Qt::Key_Escape) {
    AEvent->accept();
    return;
  }
  QDialog::keyPressEvent(AEvent);
}

void TFmAbout::showEvent(QShowEvent* AEvent) {
  QDialog::showEvent(AEvent);
  LbSite->setText(QStringLiteral("mirovale.example"));
  // The pointer is not over the link when the box comes up, and the button has the focus.
  Button1->setFocus();
  LbSiteMouseLeave();
  ShowActivitySource();
  ShowCallSources();
  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    const QRect Area = Screen->availableGeometry();
    move(Area.center() - QPoint(width() / 2, height() / 2));
  }
}
