#include "FormStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace {

const char* const FormProperty = "mvForm";
const char* const ShownProperty = "mvShown"; // the form has shown: texts are measured at once
const char* const FitProperty = "mvFit";     // 1: size to the text, 2: height only
constexpr int TitleLine = 7;                 // the frame's top line, from the box's top
constexpr int TitleLeft = 7;                 // where the gap in the top line for the caption starts
constexpr int TitlePadding = 4;              // between the gap's ends and the caption's text
constexpr qreal CornerRadius = 2;

bool InForm(const QWidget* AWidget) {
  return AWidget && AWidget->window()->property(FormProperty).toBool();
}

// A proxy of the style in use rather than a style sheet: a style sheet on a window makes every
// control below it carry rules and palettes of its own, which costs the idle program memory.
class TFormStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  QRect subControlRect(ComplexControl AControl, const QStyleOptionComplex* AOption, SubControl ASub,
                       const QWidget* AWidget) const override {
    const auto* Box = qstyleoption_cast<const QStyleOptionGroupBox*>(AOption);
    if (AControl != CC_GroupBox || !Box || !InForm(AWidget)) {
      return QProxyStyle::subControlRect(AControl, AOption, ASub, AWidget);
    }
    const QRect Rect = Box->rect;
    switch (ASub) {
    case SC_GroupBoxFrame:
      return Rect.adjusted(0, TitleLine, 0, 0);
    case SC_GroupBoxContents:
      return Rect.adjusted(1, TitleLine + 1, -1, -1);
    case SC_GroupBoxLabel:
      return QRect(Rect.left() + TitleLeft + TitlePadding, Rect.top(),
                   Box->fontMetrics.horizontalAdvance(Box->text), Box->fontMetrics.height());
    default:
      return QRect();
    }
  }

  void drawComplexControl(ComplexControl AControl, const QStyleOptionComplex* AOption,
                          QPainter* APainter, const QWidget* AWidget) const override {
    const auto* Box = qstyleoption_cast<const QStyleOptionGroupBox*>(AOption);
    if (AControl != CC_GroupBox || !Box || !InForm(AWidget)) {
      QProxyStyle::drawComplexControl(AControl, AOption, APainter, AWidget);
      return;
    }
    const QRect Label = subControlRect(AControl, AOption, SC_GroupBoxLabel, AWidget);
    APainter->save();
    if (!Box->text.isEmpty()) {
      APainter->setClipRegion(QRegion(Box->rect) -
                              Label.adjusted(-TitlePadding, 0, TitlePadding, 0));
    }
    const QRectF Frame = QRectF(subControlRect(AControl, AOption, SC_GroupBoxFrame, AWidget))
                             .adjusted(0.5, 0.5, -0.5, -0.5);
    APainter->setRenderHint(QPainter::Antialiasing);
    APainter->setPen(QPen(Box->palette.color(QPalette::Mid), 1));
    APainter->setBrush(Qt::NoBrush);
    APainter->drawRoundedRect(Frame, CornerRadius, CornerRadius);
    APainter->restore();
    if (!Box->text.isEmpty()) {
      int Alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
      if (!styleHint(SH_UnderlineShortcut, AOption, AWidget)) {
        Alignment |= Qt::TextHideMnemonic;
      }
      drawItemText(APainter, Label, Alignment, Box->palette, Box->state & State_Enabled, Box->text,
                   QPalette::WindowText);
    }
  }
};

void FitNow(QWidget* AControl) {
  const int Fit = AControl->property(FitProperty).toInt();
  AControl->setProperty(FitProperty, QVariant());
  if (Fit == 1) {
    AControl->adjustSize();
  } else if (Fit == 2) {
    AControl->resize(AControl->width(), AControl->sizeHint().height());
  }
}

// Fits a control waiting for its first show, and every waiting control of a form that shows
// (the pages behind other tabs among them).
class TTextFitter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Show && AWatched->isWidgetType()) {
      auto* Widget = static_cast<QWidget*>(AWatched);
      if (Widget->property(FormProperty).toBool()) {
        Widget->setProperty(ShownProperty, true);
        for (QWidget* Control : Widget->findChildren<QWidget*>()) {
          if (Control->property(FitProperty).isValid()) {
            FitNow(Control);
          }
        }
      } else {
        Widget->removeEventFilter(this);
        FitNow(Widget);
      }
    }
    return false;
  }
};

TTextFitter& Fitter() {
  static TTextFitter Instance;
  return Instance;
}

} // namespace

void FitToText(QWidget* AControl, bool AHeightOnly) {
  AControl->setProperty(FitProperty, AHeightOnly ? 2 : 1);
  if (AControl->isVisible() || AControl->window()->property(ShownProperty).toBool()) {
    FitNow(AControl);
  } else {
    AControl->installEventFilter(&Fitter());
  }
}

void ApplyFormStyle(QWidget* AForm) {
  AForm->setProperty(FormProperty, true);
  AForm->installEventFilter(&Fitter());
  QStyle* Style = QApplication::style();
  if (!dynamic_cast<TFormStyle*>(Style)) {
    QStyle* Base = QStyleFactory::create(Style->name());
    QApplication::setStyle(new TFormStyle(Base));
  }
}
