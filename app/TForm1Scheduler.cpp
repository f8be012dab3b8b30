#include "TForm1.h"

#include "TReminderOptions.h"
#include "platform/Platform.h"
#include "script/TFmBackGround.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {
const QString OptionsSection = QStringLiteral("Options");
constexpr int MsPerMinute = 60000;
constexpr int PauseBeforeStartMs = 1500;
constexpr int KeyHintMs = 3000; // how long the keys' hint shows at the start
} // namespace

void TForm1::SetIntervalTimer(bool AEnabled) {
  TmMainProc.SetEnabled(false);
  if (!AEnabled) {
    UpdateNextVisualizationText();
    return;
  }
  // The stored index names an item of the interval list; a hand-edited index that names none
  // leaves automatic starts off until an interval is chosen and saved again.
  const int Index = FOptionsIni->ReadInteger(OptionsSection, QStringLiteral("StartInterval"), 2);
  // itemText gives an empty text, which converts to no number, for an index outside the list.
  bool Ok = false;
  const int Minutes = CBStartInterval->itemText(Index).toInt(&Ok);
  if (!Ok) {
    Platform().Dialogs->ShowError(
        tr("训练间隔时间无效 (\"StartInterval\" = %1)。请选择训练间隔时间并保存设置。").arg(Index));
    UpdateNextVisualizationText();
    return;
  }
  TmMainProc.SetInterval(Minutes * MsPerMinute);
  TmMainProc.SetEnabled(true);
  FNextTickAt = Platform().Timers->TickCount() + TmMainProc.Interval();
  UpdateNextVisualizationText();
}

void TForm1::TmMainProcTimer() {
  FNextTickAt = Platform().Timers->TickCount() + TmMainProc.Interval();
  TmMainProcTick();
  UpdateNextVisualizationText();
}

void TForm1::TmMainProcTick() {
  const bool Automation = FOptionsIni->ReadBool(OptionsSection, QStringLiteral("Automation"), true);
  if (!Automation) {
    TmMainProc.SetEnabled(false);
    return;
  }
  // A visualization still playing takes this interval's turn; the timer counts on.
  if (VisualizationRunning()) {
    return;
  }
  if (FOptionsIni->ReadInteger(OptionsSection, QStringLiteral("Priority"), 0) == 0) {
    MinimizeForegroundWindow();
    Sleep(PauseBeforeStartMs);
    StartVisualization();
    return;
  }
  TmMainProc.SetEnabled(false);
  TmUserIdle.SetEnabled(true);
}

void TForm1::TmUserIdleTimer() {
  if (!FUserIdle) {
    return;
  }
  TmUserIdle.SetEnabled(false);
  if (FOptionsIni->ReadBool(OptionsSection, QStringLiteral("Automation"), true)) {
    SetIntervalTimer(true);
  } else {
    UpdateNextVisualizationText();
  }
  if (!VisualizationRunning()) {
    MinimizeForegroundWindow();
    StartVisualization();
  }
}

void TForm1::MinimizeForegroundWindow() {
  const TWindowHandle Window = Platform().Desktop->GetForegroundWindow();
  Platform().Desktop->SendMinimizeCommand(Window);
  Platform().Desktop->SendMinimizeCommand(Window);
}

void TForm1::RequestStop() const {
  if (FSequencer) {
    FSequencer->RequestStop();
  }
}

void TForm1::StartVisualization() {
  if (!FSequencer) {
    return;
  }
  FSequencer->StartVisualization();
  if (FSequencer->VisualizationRunning() && FSequencer->HasBackColor() &&
      TReminderOptions::Read(*FOptionsIni).Hint) {
    FSequencer->FmBackGround().ShowKeyHint(KeyHintMs);
  }
}

void TForm1::ContinueVisualization(bool AContinue) {
  if (FSequencer) {
    FSequencer->ContinueVisualization(AContinue);
  }
}

void TForm1::ToggleVisualizationPause() {
  ContinueVisualization(VisualizationPaused());
}

QString TForm1::NextVisualizationText() const {
  if (TmUserIdle.Enabled()) {
    return tr("等待用户空闲");
  }
  if (!TmMainProc.Enabled()) {
    return tr("手动模式");
  }
  // Whole minutes left, rounded up: "1 分钟后" until the start.
  const std::int64_t Left = std::max<std::int64_t>(0, FNextTickAt - Platform().Timers->TickCount());
  const std::int64_t Minutes = std::max<std::int64_t>(1, (Left + MsPerMinute - 1) / MsPerMinute);
  return tr("下次视觉训练: %1 分钟后").arg(Minutes);
}

void TForm1::UpdateNextVisualizationText() {
  const QString Text = NextVisualizationText();
  LbNextVisualization->setText(Text);
  Platform().Tray->SetTip(QStringLiteral("Mirovale\n") + Text);
}

bool TForm1::VisualizationRunning() const {
  return FSequencer && FSequencer->VisualizationRunning();
}

bool TForm1::VisualizationPaused() const {
  return FSequencer && FSequencer->VisualizationPaused();
}

void TForm1::BtStartVisualizationClick() {
  if (VisualizationRunning()) {
    if (VisualizationPaused()) {
      ContinueVisualization(true);
    }
    return;
  }
  SaveSettings();
  if (RBManual->isChecked()) {
    StartVisualization();
  }
}

void TForm1::BtStopVisualizationClick() {
  RequestStop();
}

void TForm1::Start1Click() {
  if (VisualizationRunning()) {
    if (VisualizationPaused()) {
      ContinueVisualization(true);
    }
    return;
  }
  LoadSettings();
  if (RBManual->isChecked()) {
    StartVisualization();
  }
}

void TForm1::Stop1Click() {
  RequestStop();
}

void TForm1::Automation1Click() {
  const bool Automatic = !Automation1->isChecked();
  Automation1->setChecked(Automatic);
  RBAutomation->setChecked(Automatic);
  RBManual->setChecked(!Automatic);
  SaveSettings();
}
