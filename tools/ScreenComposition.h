#pragma once
// The screen as the program's windows leave it, composed from the windows themselves: each one
// paints into the picture at its place as it paints on a screen.
#include "platform/Types.h"

#include <QImage>

class TFmBackGround;

// AScreen's size, ARGB: the backdrop when it shows, the other visible windows of the program
// over it, and transparent where none of them lies (the desktop would show there).
QImage ComposeScreen(TFmBackGround& ABackdrop, TPoint AScreen);
