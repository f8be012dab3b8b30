#pragma once
// The main window's third page, "提醒": the notice before an automatic start and its postpone
// time, deferral during full-screen work and during calls, the keys' hint on the backdrop, and
// the eye breaks. It holds the working copy of those options; the main window loads and saves
// them with the others.
#include "TReminderOptions.h"
#include "breaks/TEyeBreakOptions.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

class TRemindersPage : public QWidget {
  Q_OBJECT
public:
  explicit TRemindersPage(QWidget* AParent = nullptr);

  void Load(const TReminderOptions& AOptions);
  TReminderOptions Options() const;
  void LoadEyeBreaks(const TEyeBreakOptions& AOptions);
  TEyeBreakOptions EyeBreakOptions() const;

  // A change the user made on the page.
  std::function<void()> OnChanged;

  QGroupBox* GBNotice = nullptr;
  QLabel* LbNotice = nullptr;
  QComboBox* CBNotice = nullptr; // TReminderOptions::NoticeChoices, in order
  QLabel* LbPostpone = nullptr;
  QComboBox* CBPostpone = nullptr; // TReminderOptions::PostponeChoices, in order
  QGroupBox* GBQuiet = nullptr;
  QCheckBox* ChkBDefer = nullptr;
  QCheckBox* ChkBDeferCall = nullptr;
  QGroupBox* GBDuring = nullptr;
  QCheckBox* ChkBHint = nullptr;
  QGroupBox* GBEyeBreaks = nullptr;
  QCheckBox* ChkBEyeBreaks = nullptr;
  QLabel* LbEyeBreakInterval = nullptr;
  QSpinBox* SpEyeBreakInterval = nullptr; // minutes
  QLabel* LbEyeBreakSeconds = nullptr;
  QSpinBox* SpEyeBreakSeconds = nullptr;

private:
  void UpdateEyeBreakControls();
  bool FLoading = false; // the values change from the file, not by the user
};
