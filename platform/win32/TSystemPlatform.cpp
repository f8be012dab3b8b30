#include "../SystemPlatform.h"

#include "TWin32Platform.h"

// The end of the session reaches the quit path through the platform's system window.
struct TSystemPlatform::TParts {
  TWin32Platform Win32;
};

TSystemPlatform::TSystemPlatform() : FParts(std::make_unique<TParts>()) {}

TSystemPlatform::~TSystemPlatform() = default;

void TSystemPlatform::PrepareProcess() {}
