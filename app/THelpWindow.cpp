/*
 * Shows a local help page in a text browser and follows its links itself: local targets load in
 * place, others go to the desktop to open. The window stays registered for messages from its
 * construction to its destruction.
 */
#include "THelpWindow.h"

#include "platform/Platform.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpWindow::THelpWindow() {
  setWindowTitle(tr("Mirovale 帮助"));
  Browser = new QTextBrowser(this);
  // The browser then only reports a clicked link, and BrowserAnchorClicked decides where it goes.
  Browser->setOpenLinks(false);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(Browser);
  resize(720, 600);
  connect(Browser, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& AUrl) { BrowserAnchorClicked(AUrl); });
  FHandle = Platform().Messages->RegisterWindow(this, [](const TMessage&) {});
}

THelpWindow::~THelpWindow() {
  Platform().Messages->UnregisterWindow(FHandle);
}

void THelpWindow::ShowPage(const QString& AFile) {
  Browser->setSource(QUrl::fromLocalFile(AFile));
  show();
  raise();
  activateWindow();
}

void THelpWindow::BrowserAnchorClicked(const QUrl& AUrl) {
  // A relative link counts from the current page: "b.html" clicked in /help/a.html gives
  // /help/b.html.
  const QUrl Target = Browser->source().resolved(AUrl);
  if (Target.isLocalFile()) {
    Browser->setSource(Target);
  } else {
    Platform().Desktop->ShellOpen(Target.toString());
  }
}

void THelpWindow::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
    AEvent->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(AEvent);
}
