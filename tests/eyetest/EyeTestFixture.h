#pragma once
// A page on its own over the fake platform, with helpers that click as the user would.
#include "eyetest/TEyeTestPage.h"
#include "eyetest/TTestPanel.h"
#include "platform/Random.h"
#include "platform/fake/TFakePlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

struct EyeTestFixture : ::testing::Test {
  TFakePlatform Fake; // first: the page is destroyed before the platform
  TEyeTestPage Page;

  EyeTestFixture() {
    Randomize(7);
    Page.CreatePanelCanvases();
  }
  ~EyeTestFixture() override { Page.ReleasePanelCanvases(); }

  void Start(int AType, int ADifficulty, bool AInvert) {
    Page.CBTestType->setCurrentIndex(AType);
    Page.CBDificult->setCurrentIndex(ADifficulty);
    Page.ChBInvertColor->setChecked(AInvert);
    Page.BtStartTestClick();
  }
  void ClickPanel(int ATag) { Page.PanelOf(ATag)->OnClick(); }
  void ClickOdd() { ClickPanel(Page.OddPanel); }
  void ClickWrong() { ClickPanel(Page.OddPanel % 4 + 1); }
};
