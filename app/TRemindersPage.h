#pragma once
// The main window's third page, "提醒": the notice before an automatic start and its postpone
// time, deferral during full-screen work and during calls, and the keys' hint on the backdrop.
// It holds the working copy of those options; the main window loads and saves them with the
// others.
#include "TReminderOptions.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class TRemindersPage : public QWidget {
  Q_OBJECT
public:
  explicit TRemindersPage(QWidget* AParent = nullptr);

  void Load(const TReminderOptions& AOptions);
  TReminderOptions Options() const;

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
};
