#pragma once
// Plays one visualization: loads a random training script into a queue of figures, shows the
// backdrop, starts the figures one at a time and destroys each when it has stopped; carries
// pause, resume and stop requests to the running figure.
#include "figures/TFigure.h"
#include "platform/TIniFile.h"
#include "platform/TTimer.h"

#include <QString>
#include <memory>
#include <vector>

class TFmBackGround;

// A string list entry that carries an object, as the loader and the queue use them.
struct TFigureEntry {
  QString Name; // "Object" + section name
  std::unique_ptr<TFigure> Figure;
};
using TFigureList = std::vector<TFigureEntry>;

class TSequencer {
public:
  TSequencer();
  ~TSequencer();

  // Set by the owner once the folders are known and the backdrop exists.
  QString ScriptDir; // ends in '/'
  QString ImageDir;  // ends in '/'
  TIniFile* OptionsIni = nullptr;
  TFmBackGround* FmBackGround = nullptr;

  void StartVisualization();
  void ContinueVisualization(bool AContinue);
  void RunQueue(TFigureList& AFigures, std::vector<QString>& ATypes, int AProcessorInterval,
                int AStopInterval, int APauseInterval);

  // The loader (one script file into two parallel lists) and its scaling from 1024 x 768.
  void LoadScript(TFigureList& AFigures, std::vector<QString>& ATypes, const QString& AFileName);
  void ScaleRect(int& ALeft, int& ATop, int& ARight, int& ABottom);
  void ScaleCenter(TPoint& ACenter, int& AWidth, int& AHeight);

  void TmProcessorTimer();
  void TmProcessorStopTimer();
  void TmPauseTimer();

  TFigureList FigureQueue;
  std::vector<QString> FigureTypes;
  bool VisualizationRunning = false;
  bool VisualizationPaused = false;
  bool PauseRequested = false;
  bool ResumePending = false;
  bool StopRequested = false;
  bool FigureStarted = false;
  bool HasBackColor = false;
  int SmallPause = 0;
  TColor BackColor = 0;
  int ScriptNumber = 0;

  TTimer TmProcessor;
  TTimer TmProcessorStop;
  TTimer TmPause;

private:
  // Hides the backdrop, stops the timers, empties the queue and frees ScreenBitmap.
  void EndVisualization();
  // Removes the head entry from both lists and destroys its figure.
  void DestroyHead();
  // The head's figure when its type number is one of the figure types, else null.
  TFigure* HeadFigure() const;
  // ImageDir + AImageRoot when that names a file inside ImageDir, else a path that cannot open.
  QString ImagePath(const QString& AImageRoot) const;
};
