#pragma once
// Plays one visualization: loads a random training script into a queue of figures, shows the
// backdrop, starts the figures one at a time and destroys each when it has stopped; carries
// pause, resume and stop requests to the running figure.
#include "ScriptLoader.h"
#include "history/HistoryRecords.h"
#include "platform/TIniFile.h"
#include "platform/TTimer.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TFmBackGround;

class TSequencer {
public:
  // AScriptDir and AImageDir end in '/'; AOptionsIni, when given, outlives the sequencer. The
  // sequencer makes its own backdrop, hidden until a script asks for it.
  TSequencer(QString AScriptDir, QString AImageDir, const TIniFile* AOptionsIni);
  ~TSequencer();
  TSequencer(const TSequencer&) = delete;
  TSequencer& operator=(const TSequencer&) = delete;

  // Loads one of the five scripts at random and plays it; AStart says what started it.
  void StartVisualization(TVisualizationStart AStart = TVisualizationStart::Manual);
  // Loads the script AFileName (a full path) and plays it as a visualization.
  void StartScript(const QString& AFileName);
  // The user's own scripts (ending in '/'): a ScriptN.ini there is played instead of the one in
  // the script folder. Empty: none.
  void UseUserScriptDir(QString AUserScriptDir) { FUserScriptDir = std::move(AUserScriptDir); }
  // The file that plays as script ANumber: the user's, else the shipped one.
  QString ScriptFile(int ANumber) const;
  // Resumes (true) or pauses (false) a running visualization.
  void ContinueVisualization(bool AContinue);
  // Asks a running visualization to end at the next tick, which destroys every figure left (a
  // pause between two figures is cut short). AEnd says who asked; the first request of a
  // visualization counts.
  void RequestStop(TVisualizationEnd AEnd = TVisualizationEnd::Stop);
  // Plays AScript: one tick every AProcessorInterval ms, a stop request after AStopInterval ms
  // (0: none), APauseInterval ms between figures (0: none).
  void RunQueue(TLoadedScript AScript, int AProcessorInterval, int AStopInterval,
                int APauseInterval);

  void TmProcessorTimer();
  void TmProcessorStopTimer();
  void TmPauseTimer();

  // While paused, the backdrop says so (the paused note); off unless set.
  bool PausedNote = false;

  bool VisualizationRunning() const { return FVisualizationRunning; }
  bool VisualizationPaused() const { return FVisualizationPaused; }
  bool PauseRequested() const { return FPauseRequested; }
  bool ResumePending() const { return FResumePending; }
  bool StopRequested() const { return FStopRequested; }
  // The head figure has been started and not yet destroyed.
  bool FigureStarted() const { return FFigureStarted; }
  // The figures still to play, the head first.
  const TFigureList& FigureQueue() const { return FFigureQueue; }
  // Their object types as numbers in text, parallel to FigureQueue.
  std::vector<QString> FigureTypes() const;
  // The settings section of the script now playing, if it has one.
  bool HasBackColor() const { return FSettings.has_value(); }
  int SmallPause() const { return FSettings ? FSettings->SmallPause : 0; }
  TColor BackColor() const { return FSettings ? FSettings->BackColor : 0; }
  int ScriptNumber() const { return FScriptNumber; }
  const QString& ScriptDir() const { return FScriptDir; }
  const QString& ImageDir() const { return FImageDir; }
  const TIniFile* OptionsIni() const { return FOptionsIni; }
  TFmBackGround& FmBackGround() const { return *FFmBackGround; }

  TTimer TmProcessor;
  TTimer TmProcessorStop;
  TTimer TmPause;

  // Called once each visualization has ended (also one cut short by the sequencer's
  // destruction, as the program quits), after its timers stopped and its figures went.
  std::function<void(const TVisualizationRecord&)> OnEnded;

private:
  // Hides the backdrop, stops the timers, empties the queue and frees ScreenBitmap.
  void EndVisualization();
  // Ends the pause between two figures now, for a stop.
  void CutPause();
  // Removes the head entry and destroys its figure.
  void DestroyHead();
  // Completes the record of the visualization that has just ended and hands it on.
  void ReportEnd(TVisualizationEnd AEnd);

  const QString FScriptDir;
  QString FUserScriptDir;
  const QString FImageDir;
  const TIniFile* const FOptionsIni;
  std::unique_ptr<TFmBackGround> FFmBackGround;
  TFigureList FFigureQueue;
  std::optional<TScriptSettings> FSettings;
  bool FVisualizationRunning = false;
  bool FVisualizationPaused = false;
  bool FPauseRequested = false;
  bool FResumePending = false;
  bool FStopRequested = false;
  bool FFigureStarted = false;
  int FScriptNumber = 0;
  // What is known of the running visualization for its record.
  TVisualizationRecord FRecord;
  std::int64_t FStartTick = 0;
  std::int64_t FPausedSince = -1; // the tick count when the user paused, -1 while not paused
  std::int64_t FPausedMs = 0;
  bool FStopAsked = false; // FRecord.End holds who asked first
};
