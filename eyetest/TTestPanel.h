#pragma once
// One of the eye test's four panels (Pn1 ... Pn4): a raised one-pixel bevel, its own colour and
// a centred caption. The panel keeps the image its window shows, in the screen's own pixels
// (twice the widget's size each way at a scale factor of 2). Its own painting (colour, caption,
// bevel) is rendered into that image whenever it changes; a canvas may then draw straight onto
// the image, and what it drew stays until the panel paints itself again.
// From the keyboard the panel takes the focus by Tab (never by a click, so the mouse leaves the
// page as it looks); Space or Enter then clicks it, and the arrow keys ask for a neighbour.
#include "platform/Graphics.h"
#include "platform/Types.h"

#include <QWidget>
#include <functional>

class TTestPanel : public QWidget {
  Q_OBJECT
public:
  TTestPanel(int ATag, QWidget* AParent);

  int Tag = 0;
  std::function<void()> OnClick;
  // An arrow key on the focused panel: Qt::Key_Left, Key_Right, Key_Up or Key_Down.
  std::function<void(int AKey)> OnArrow;

  TColor Color() const { return FColor; }
  void SetColor(TColor AColor);
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor AColor);
  int FontSize() const { return font().pointSize(); }
  void SetFontSize(int APoints);

  // Paints the panel's own content into its window image and shows it at once.
  void Repaint();
  // Shows what was drawn onto the window image since the last paint.
  void Present();
  // Counts the panel's own paintings: a drawing on the window image lasts while it is unchanged.
  int PaintCount() const { return FPaintCount; }
  // The image of the panel's whole window in screen pixels; PanelCanvas1 ... PanelCanvas4 draw
  // on it.
  TBitmap& WindowImage() { return FWindowImage; }
  const TBitmap& WindowImage() const { return FWindowImage; }

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  // Renders colour, caption and bevel into the window image (erasing whatever was drawn on it).
  void PaintOwn();
  // The window's size in screen pixels.
  QSize DeviceSize() const;
  void Invalidate();

  TColor FColor = 0;
  QString FCaption;
  TColor FFontColor = 0;
  bool FPressed = false;
  int FPaintCount = 0;
  TBitmap FWindowImage;
};
