#include "../SystemPlatform.h"

#include "TDesktopPlatform.h"
#include "TEndSignalWatch.h"

#include <csignal>

struct TSystemPlatform::TParts {
  TDesktopPlatform Desktop;
  // A logout, kill or Ctrl+C ends the program through its quit path.
  TEndSignalWatch EndSignals{Desktop.Messages};
};

TSystemPlatform::TSystemPlatform() : FParts(std::make_unique<TParts>()) {}

TSystemPlatform::~TSystemPlatform() = default;

void TSystemPlatform::PrepareProcess() {
  // Under a file-size limit a write past it then fails with EFBIG, which every save reports,
  // instead of the signal ending the program with the user's settings unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
}
