/*
 * Holds the program's one platform table, its pointers null until InstallPlatform copies one in.
 */
#include "Platform.h"

namespace {
TPlatform GPlatform;
}

TPlatform& Platform() {
  return GPlatform;
}

void InstallPlatform(const TPlatform& APlatform) {
  GPlatform = APlatform;
}
