#pragma once
// Bitmaps put straight on X windows: their memory is a shared-memory segment the X server has
// attached (MIT-SHM), so that a frame reaches a window by the server's own copy, as a
// shared-memory backing store would, without first being copied into one. Requests go on Qt's
// own connection, in order with its mapping and sizing of the same windows.
#include "../Graphics.h"
#include "../Types.h"

#include <cstddef>
#include <map>
#include <memory>

class QWidget;

class TDesktopPixels {
public:
  TDesktopPixels();
  ~TDesktopPixels();
  TDesktopPixels(const TDesktopPixels&) = delete;
  TDesktopPixels& operator=(const TDesktopPixels&) = delete;

  // Qt runs on an X server with MIT-SHM whose screen holds pixels as the bitmap does (24 bits
  // of 0xRRGGBB in 32-bit units, least significant byte first).
  bool Available() const { return FDisplay != nullptr; }
  // A segment of ABytes attached to the server; null when none can be had.
  std::unique_ptr<TPixelMemory> Allocate(std::size_t ABytes);
  // A bitmap whose memory is no segment goes through the socket instead.
  void Put(QWidget& AWindow, const TBitmap& ABitmap, const TRect& ASource, TPoint ATo);
  void FillBlack(QWidget& AWindow, const TRect& ARect);

private:
  class TSegment;
  friend class TSegment;
  // The segment that holds APixels, if any.
  const TSegment* SegmentOf(const std::uint32_t* APixels) const;

  struct _XDisplay* FDisplay = nullptr;
  struct _XGC* FGc = nullptr;
  void* FVisual = nullptr; // the screen's Visual
  int FDepth = 0;
  // The attached segments by their first byte.
  std::map<const unsigned char*, const TSegment*> FSegments;
};
