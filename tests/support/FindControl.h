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

// A window whose pages are built when it first shows has them built first, so that a test can
// look at a page of a window it has not shown.
template <class TControl, class TWindow>
requires requires(TWindow& AWindow) {
  AWindow.BuildPages();
}
TControl* Find(TWindow& AWindow, const char* AName) {
  AWindow.BuildPages();
  return Find<TControl>(static_cast<const QWidget&>(AWindow), AName);
}
