#pragma once
// A control of a window found as assistive tools and GUI tests find it: by its object name. A
// control that is not there fails the test at once.
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

template <class TControl> TControl* Find(const QWidget& AWindow, const char* AName) {
  auto* Found = AWindow.findChild<TControl*>(QLatin1String(AName));
  if (!Found) {
    ADD_FAILURE() << "no control named " << AName;
    std::abort();
  }
  return Found;
}
