#pragma once
// The platform of the system the program is built for, chosen by the build: X11 and POSIX on
// Linux, Win32 on Windows. Constructing it installs every service and the watch that turns the
// system's requests to end the program into its quit path; it needs the QApplication first.
#include <memory>

class TSystemPlatform {
public:
  TSystemPlatform();
  ~TSystemPlatform();
  TSystemPlatform(const TSystemPlatform&) = delete;
  TSystemPlatform& operator=(const TSystemPlatform&) = delete;

  // What the process sets up first, before the command line is read.
  static void PrepareProcess();

private:
  struct TParts;
  std::unique_ptr<TParts> FParts;
};
