#pragma once
// Waiting on what the X server shows instead of on time: screenshots until the screen shows
// what the next step needs, a window the window manager has placed, and when a window came on
// the screen.
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The whole screen, kept as AName.png in the folder named by the environment variable
// AFolderVariable (or the temporary folder) for a person to look at.
QImage Screenshot(const char* AFolderVariable, const QString& AName);
// Screenshots, the event loop running between them, until AShows holds for one or ALimitMs
// have passed; the last screenshot either way, so the caller's checks report what was seen.
QImage ScreenshotWhen(const char* AFolderVariable, const QString& AName,
                      const std::function<bool(const QImage&)>& AShows, int ALimitMs = 30000);
// The frame the window manager has put around AWindow, as the X server has it, in the screen's
// pixels; empty if the window has no frame (yet).
QRect ServerFrame(const QWidget& AWindow);
// Where the top-level AWindow lies as Qt knows it, in the screen's pixels.
QPoint NativeOrigin(const QWidget& AWindow);
// Waits until the window manager manages AWindow (WM_STATE normal, frame extents set) and the
// window's place as Qt knows it (NativeOrigin) is the place the X server gives; false after
// ALimitMs.
bool WaitManaged(QWidget& AWindow, int ALimitMs = 30000);

// The times, on the platform's tick count, at which the X server came to show a window viewable
// after it was not: when a window such as the backdrop came on the screen. The map state is read
// while the test waits here, the event loop running between reads.
class TAppearances {
public:
  explicit TAppearances(const QWidget& AWindow);
  // The first appearance after AAt, once there is one within ALimitMs; nothing after that.
  std::optional<std::int64_t> After(std::int64_t AAt, int ALimitMs);
  // Waits until the window is not viewable; false after ALimitMs.
  bool WaitGone(int ALimitMs);

private:
  bool Sample(); // reads the map state once; true while the window is viewable
  QString FId;
  bool FViewable = false;
  std::vector<std::int64_t> FTimes;
};
