#include "TProgram.h"

#include "TFmAbout.h"
#include "TForm1.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

int RunProgram(QApplication& AApp, const QString& ALanguage) {
  // The message numbers exist before any window; the main window asks for the same ones.
  Platform().Messages->RegisterWindowMessage(QStringLiteral("MyShowForm_EX"));
  Platform().Messages->RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX"));
  // The title is the caption of the plain message boxes. The display name stays unset, since
  // Qt would append it to every window's caption.
  QApplication::setApplicationName(QStringLiteral("Mirovale"));
  // The program lives in the tray: closing its last visible window does not end it.
  QApplication::setQuitOnLastWindowClosed(false);

  auto Form = std::make_unique<TForm1>(AApp.arguments().mid(1));
  Form->UseLanguage(ALanguage);
  Form->FormCreate();
  auto About = std::make_unique<TFmAbout>();
  Form->UseAboutBox(About.get());
  // What the quit records (a visualization or a test cut short) is written as the loop ends. At
  // the end of a Windows session Qt says so while the system waits for the answer, since the
  // process may be ended at once after it: the same clean-up runs there.
  QObject::connect(&AApp, &QCoreApplication::aboutToQuit, Form.get(),
                   [&Form] { Form->FormDestroy(); });

  // The second instance, or a quit during start-up, never enters the loop: quit() before exec()
  // would not end it.
  if (!Form->Terminated()) {
    if (Form->ShowOnStart()) {
      if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        Form->move(Area.center() - QPoint(Form->width() / 2, Form->height() / 2));
      }
      Form->ShowMainWindow1Click();
    }
    QApplication::exec();
  }

  Form->FormDestroy();
  Form->UseAboutBox(nullptr);
  About.reset();
  Form.reset();
  return 0;
}
