#pragma once
// The help page in a window of the program, for a system where no viewer takes it (no browser,
// no xdg-open). Links within the page and to the files beside it open here; an address of the
// web goes to the system's opener. Esc closes the window.
#include "platform/Types.h"

#include <QWidget>

class QKeyEvent;
class QTextBrowser;

class THelpWindow : public QWidget {
  Q_OBJECT
public:
  THelpWindow();
  ~THelpWindow() override;

  // Shows the page AFile (an HTML file) in front.
  void ShowPage(const QString& AFile);
  // This window as the message service knows it: the program-wide Esc leaves the main window
  // alone when the key was pressed here.
  TWindowHandle Handle() const { return FHandle; }

  QTextBrowser* Browser = nullptr;

protected:
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  void BrowserAnchorClicked(const QUrl& AUrl);
  TWindowHandle FHandle = 0;
};
