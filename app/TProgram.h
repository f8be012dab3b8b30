#pragma once
// The program entry's steps, once the application object and the platform exist: the message
// numbers, the title, the three windows, the message loop and the shutdown.
class QApplication;
class QString;

// ALanguage is the translation in use (TTranslations::Language), empty for Chinese. Returns the
// process's exit code.
int RunProgram(QApplication& AApp, const QString& ALanguage);
