// The canvas's drawing conventions, checked pixel by pixel on small bitmaps.
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Draws into bitmaps held in memory and checks the pixels that come out. Small shapes are turned
// into text by Picture and compared with a drawing written out through Rows. Calls that do two
// steps in one, such as EllipseOver or RectangleAround, are compared with a second bitmap drawn by
// the plain calls, and stretches with a formula worked out for each pixel. Drawing uses the pen
// and brush as they stand at the call, so tests set them first. Rectangles are given as left, top,
// right, bottom, with the right and bottom edges left out.
constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
// Red sits in the low byte of a TColor and blue in the third, the reverse of the order in a
// bitmap's rows. Values must go through TBitmap::Stored before they are written to a row directly.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

// One character per pixel: '.' for ABackground, 'P' for the pen colour, 'B' for the brush's,
// '?' for anything else. Makes a failing shape readable.
std::string Picture(const TBitmap& ABitmap, TColor ABackground, TColor APen, TColor ABrush) {
  std::string Text;
  for (int Y = 0; Y < ABitmap.Height(); ++Y) {
    for (int X = 0; X < ABitmap.Width(); ++X) {
      const TColor C = ABitmap.Pixel(X, Y);
      // The pen is tested first, then the brush, then the background, so if two of the colours
      // passed in are equal the earlier one decides the letter.
      Text += C == APen ? 'P' : C == ABrush ? 'B' : C == ABackground ? '.' : '?';
    }
    Text += '\n';
  }
  return Text;
}

// Ends every row with a line break, the last one included, just as Picture does; without that the
// two texts could not be equal.
std::string Rows(std::initializer_list<const char*> ARows) {
  std::string Text;
  for (const char* Row : ARows) {
    Text += Row;
    Text += '\n';
  }
  return Text;
}

// Canvas is a reference to the canvas owned by Bitmap, so Bitmap has to stay declared before it:
// members are built in that order. Tests resize Bitmap and go on drawing through the same
// reference, with the pen and brush colours set here still in force.
class CanvasTest : public ::testing::Test {
protected:
  CanvasTest() : Bitmap(8, 6), Canvas(Bitmap.Canvas()) {
    Canvas.Pen.Color = Red;
    Canvas.Brush.Color = Blue;
  }
  std::string Shape() const { return Picture(Bitmap, Black, Red, Blue); }
  TBitmap Bitmap;
  TCanvas& Canvas;
};

TEST(BitmapTest, NewBitmapIsBlackAndPixelsOutsideAreSafe) {
  TBitmap Bitmap(3, 2);
  EXPECT_EQ(Bitmap.Pixel(2, 1), Black);
  Bitmap.SetPixel(1, 1, 0x123456);
  EXPECT_EQ(Bitmap.Pixel(1, 1), 0x123456u);
  // The column just left of the row, the one just right of it, and a row number whose product with
  // the width would overflow an int. The writes must be dropped, and reads outside give 0.
  Bitmap.SetPixel(-1, 0, White);
  Bitmap.SetPixel(3, 0, White);
  Bitmap.SetPixel(0, INT_MAX, White);
  EXPECT_EQ(Bitmap.Pixel(-1, 0), 0u);
  EXPECT_EQ(Bitmap.Pixel(INT_MIN, INT_MAX), 0u);
}

TEST(BitmapTest, SetSizeRefusesNegativeAndAbsurdSizes) {
  TBitmap Bitmap;
  struct TCase {
    int W, H;
    bool Ok;
  };
  // Both the side and the area are limited. 16385 x 1 is refused for its side alone, while 16384 x
  // 16384 is refused although 16384 x 4096, with the same longest side, is accepted. That accepted
  // case comes last, so it also shows that a bitmap can be sized again after a refusal.
  for (const TCase C : {TCase{0, 0, true}, TCase{1920, 1080, true}, TCase{-1, 10, false},
                        TCase{10, -1, false}, TCase{16385, 1, false}, TCase{16384, 16384, false},
                        TCase{INT_MAX, INT_MAX, false}, TCase{16384, 4096, true}}) {
    EXPECT_EQ(Bitmap.SetSize(C.W, C.H), C.Ok) << C.W << " x " << C.H;
    // A refused size leaves the bitmap empty instead of keeping the old one: -1 x 10 follows 1920
    // x 1080 and must give 0 x 0.
    EXPECT_EQ(Bitmap.Width(), C.Ok ? C.W : 0);
    EXPECT_EQ(Bitmap.Height(), C.Ok ? C.H : 0);
  }
}

// The fill writes in blocks once its start is aligned and by the processor's string fill when
// large: every start and length around those steps sets exactly its own pixels.
TEST(BitmapTest, FillSetsExactlyItsPixelsAtEveryStartAndLength) {
  // The longest fill ends before column 19 + 70 = 89, so all of them fit in the middle row of 96.
  // The rows above and below are there to catch writes that run past either end.
  TBitmap Bitmap(96, 3);
  for (int From = 0; From < 20; ++From) {
    for (int Count = 0; Count <= 70; ++Count) {
      // Clears what the previous round drew; its pixels would otherwise count as written by this
      // one.
      Bitmap.Canvas().Brush.Color = Black;
      Bitmap.Canvas().FillRect({0, 0, 96, 3});
      FillPixels(Bitmap.ScanLine(1) + From, std::size_t(Count), TBitmap::Stored(Red));
      for (int X = 0; X < 96; ++X) {
        // The end is exclusive, so a Count of 0 makes this false for every X and the whole row
        // must stay black.
        const bool Inside = X >= From && X < From + Count;
        ASSERT_EQ(Bitmap.Pixel(X, 1), Inside ? Red : Black) << From << "+" << Count << ": " << X;
        ASSERT_EQ(Bitmap.Pixel(X, 0), Black);
        ASSERT_EQ(Bitmap.Pixel(X, 2), Black);
      }
    }
  }
  // A whole 4K screen less one pixel at each end.
  TBitmap Screen(3840, 2160);
  Screen.SetPixel(0, 0, Blue);
  Screen.SetPixel(3839, 2159, Blue);
  // Runs across row ends as one block, which relies on the rows lying one after another from the
  // top without gaps. Of 8294400 pixels it skips the first and the last, so the final one written
  // is (3838, 2159). The cast comes first to keep the product in size_t.
  FillPixels(Screen.ScanLine(0) + 1, std::size_t(3840) * 2160 - 2, TBitmap::Stored(White));
  EXPECT_EQ(Screen.Pixel(0, 0), Blue);
  EXPECT_EQ(Screen.Pixel(1, 0), White);
  EXPECT_EQ(Screen.Pixel(1920, 1080), White);
  EXPECT_EQ(Screen.Pixel(3838, 2159), White);
  EXPECT_EQ(Screen.Pixel(3839, 2159), Blue);
  // Part of each row of a bitmap that large: filled row by row with the string fill.
  Screen.Canvas().Brush.Color = Red;
  // Covers columns 3 to 1700 and rows 1 to 1999. The checks below read the pixels on both sides of
  // each of these edges, where the white of the fill before must remain.
  Screen.Canvas().FillRect({3, 1, 1701, 2000});
  for (const int Y : {0, 1, 1000, 1999, 2000}) {
    const bool Inside = Y >= 1 && Y < 2000;
    EXPECT_EQ(Screen.Pixel(2, Y), White) << Y;
    EXPECT_EQ(Screen.Pixel(3, Y), Inside ? Red : White) << Y;
    EXPECT_EQ(Screen.Pixel(1700, Y), Inside ? Red : White) << Y;
    EXPECT_EQ(Screen.Pixel(1701, Y), White) << Y;
  }
}

// In a row, red is in bits 16 to 23, blue in the low byte, and the top byte is 0xFF. ColorOf has
// to drop that top byte and swap the order back to give the colour that was set.
TEST(BitmapTest, RowsHoldTheColourInTheLayoutOfQtsRgb32) {
  TBitmap Bitmap(1, 1);
  Bitmap.SetPixel(0, 0, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(Bitmap.ScanLine(0)[0], 0xFF123456u);
  EXPECT_EQ(TBitmap::ColorOf(Bitmap.ScanLine(0)[0]), RGB(0x12, 0x34, 0x56));
}

TEST_F(CanvasTest, RectangleWithThinPenFillsAndFramesInsideExclusiveEdges) {
  // With the right and bottom edges excluded, the frame lies on columns 1 and 5 and rows 1 and 4,
  // and the brush fills only what is between.
  Canvas.Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Shape(), Rows({"........", //
                           ".PPPPP..", //
                           ".PBBBP..", //
                           ".PBBBP..", //
                           ".PPPPP..", //
                           "........"}));
}

TEST_F(CanvasTest, WidePenIsCentredOnTheFrame) {
  Canvas.Pen.Width = 3;
  // The frame's centre lines are columns 2 and 6 and rows 2 and 4. Three pixels of width add one
  // on each side, so rows 1 to 3 and 3 to 5 meet and no brush colour is left.
  Canvas.Rectangle(2, 2, 7, 5);
  EXPECT_EQ(Shape(), Rows({"........", //
                           ".PPPPPPP", //
                           ".PPPPPPP", //
                           ".PPPPPPP", //
                           ".PPPPPPP", //
                           ".PPPPPPP"}));
  Bitmap.SetSize(10, 8);
  // An even width has no middle pixel, and the extra one goes outwards: the left band is columns 1
  // and 2, the right band 7 and 8.
  Canvas.Pen.Width = 2;
  Canvas.Rectangle(2, 2, 8, 7);
  EXPECT_EQ(Picture(Bitmap, Black, Red, Blue), Rows({"..........", //
                                                     ".PPPPPPPP.", //
                                                     ".PPPPPPPP.", //
                                                     ".PPBBBBPP.", //
                                                     ".PPBBBBPP.", //
                                                     ".PPBBBBPP.", //
                                                     ".PPPPPPPP.", //
                                                     ".PPPPPPPP."}));
}

TEST_F(CanvasTest, DottedPenAlternatesWhenThinAndIsSolidWhenWide) {
  Canvas.Pen.Style = TPenStyle::Dot;
  // The dots fall where X + Y is even, going round the corners without a break, and the gaps show
  // the brush. The bottom row 3 therefore starts with a gap at column 0.
  Canvas.Rectangle(0, 0, 5, 4);
  EXPECT_EQ(Shape(), Rows({"PBPBP...", //
                           "BBBBB...", //
                           "PBBBP...", //
                           "BPBPB...", //
                           "........", //
                           "........"}));
  // Setting the same size again also clears the bitmap to black; the brush pixels of the rectangle
  // are gone from the next picture.
  Bitmap.SetSize(8, 6);
  Canvas.Pen.Width = 2;
  Canvas.MoveTo(1, 0);
  Canvas.LineTo(1, 6);
  Canvas.Pen.Width = 1;
  Canvas.MoveTo(3, 0);
  // The dots are counted from the start of the line, giving rows 0, 2 and 4. The gaps keep what
  // the bitmap held, since a line has no fill behind it.
  Canvas.LineTo(3, 6);
  EXPECT_EQ(Shape(), Rows({"PP.P....", //
                           "PP......", //
                           "PP.P....", //
                           "PP......", //
                           "PP.P....", //
                           "PP......"}));
}

TEST_F(CanvasTest, LineToLeavesOutItsEndPointAndMovesThere) {
  Canvas.MoveTo(1, 1);
  Canvas.LineTo(5, 1);
  // Draws (5, 1), which the line before left out as its end, so joined lines cover their shared
  // corner once. This line in turn leaves out (5, 4).
  Canvas.LineTo(5, 4);
  Canvas.MoveTo(0, 5);
  // The row falls by half a pixel per column, and an exact half stays on the row nearer the start:
  // columns 0 and 1 are on row 5, columns 2 and 3 on row 4.
  Canvas.LineTo(4, 3); // shallow diagonal, end excluded
  EXPECT_EQ(Canvas.PenPos(), (TPoint{4, 3}));
  EXPECT_EQ(Shape(), Rows({"........", //
                           ".PPPPP..", //
                           ".....P..", //
                           ".....P..", //
                           "..PP....", //
                           "PP......"}));
}

TEST_F(CanvasTest, WideLineIsABandCentredOnItsPosition) {
  // At column 3 a width of 4 covers columns 1 to 4: two before the position and one after it.
  Canvas.Pen.Width = 4;
  Canvas.MoveTo(3, 5);
  Canvas.LineTo(3, 1);                 // upwards: rows 5 down to 2
  EXPECT_EQ(Shape(), Rows({"........", //
                           "........", //
                           ".PPPP...", //
                           ".PPPP...", //
                           ".PPPP...", //
                           ".PPPP..."}));
}

TEST_F(CanvasTest, FocusRectInvertsADottedFrameAndTwiceRestores) {
  Canvas.Brush.Color = White;
  Canvas.FillRect({0, 0, 8, 6});
  // White pixels turn black by inversion, whatever the pen colour; had the red pen been used, the
  // picture would show 'B'. The second call must hit the very same pixels to restore them, so the
  // pattern has to depend on the rectangle alone.
  Canvas.DrawFocusRect({1, 1, 7, 5});
  EXPECT_EQ(Picture(Bitmap, White, Black, Red), Rows({"........", //
                                                      ".P.P.P..", //
                                                      "......P.", //
                                                      ".P......", //
                                                      "..P.P.P.", //
                                                      "........"}));
  Canvas.DrawFocusRect({1, 1, 7, 5});
  EXPECT_EQ(Picture(Bitmap, White, Black, Red),
            Rows({"........", "........", "........", "........", "........", "........"}));
}

TEST_F(CanvasTest, EllipseIsInscribedFilledAndOutlined) {
  Bitmap.SetSize(10, 10);
  // The outline touches rows 0 and 9 and columns 0 and 9, the last ones inside the exclusive
  // edges.
  Canvas.Ellipse(0, 0, 10, 10);
  EXPECT_EQ(Shape(), Rows({"...PPPP...", //
                           ".PPBBBBPP.", //
                           ".PBBBBBBP.", //
                           "PBBBBBBBBP", //
                           "PBBBBBBBBP", //
                           "PBBBBBBBBP", //
                           "PBBBBBBBBP", //
                           ".PBBBBBBP.", //
                           ".PPBBBBPP.", //
                           "...PPPP..."}));
}

TEST(CanvasEllipseOverTest, GivesThePixelsOfAFillFollowedByTheEllipse) {
  struct TCase {
    TRect Ellipse, Backdrop;
    int PenWidth;
  };
  // Besides plain overlaps, the cases hold an ellipse and a backdrop with swapped edges, an
  // ellipse of no width, one of a single pixel, and a backdrop whose width does not fit in an int.
  // What each should look like is not spelled out: the two ways of drawing only have to agree.
  const TCase Cases[] = {
      {{10, 10, 50, 40}, {0, 0, 60, 50}, 1},
      {{10, 10, 50, 40}, {0, 0, 60, 50}, 6},
      {{-20, 5, 80, 45}, {5, 5, 55, 45}, 3},
      {{20, 15, 40, 35}, {25, 20, 30, 25}, 1},
      {{50, 40, 10, 10}, {-5, -5, 70, 70}, 2},
      {{10, 10, 10, 40}, {0, 0, 60, 50}, 1},
      {{30, 20, 31, 21}, {40, 30, 20, 10}, 1},
      {{-30, -30, 90, 80}, {10, 10, 50, 40}, 9},
      {{0, 0, 60, 50}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 4},
  };
  for (const TCase& C : Cases) {
    TBitmap Expected(60, 50);
    TBitmap Actual(60, 50);
    for (TBitmap* B : {&Expected, &Actual}) {
      B->Canvas().Brush.Color = Black;
      B->Canvas().FillRect({0, 0, 60, 50});
      B->Canvas().Pen = TPen{Red, C.PenWidth, TPenStyle::Solid};
      B->Canvas().Brush.Color = Blue;
    }
    Expected.Canvas().Brush.Color = White;
    Expected.Canvas().FillRect(C.Backdrop);
    // The backdrop needed the white brush; the ellipse is filled with the brush too, so it has to
    // be blue again. EllipseOver takes the backdrop's colour as an argument and leaves the brush
    // for the inside.
    Expected.Canvas().Brush.Color = Blue;
    Expected.Canvas().Ellipse(C.Ellipse);
    Actual.Canvas().EllipseOver(C.Ellipse, C.Backdrop, White);
    for (int Y = 0; Y < 50; ++Y) {
      for (int X = 0; X < 60; ++X) {
        ASSERT_EQ(Actual.Pixel(X, Y), Expected.Pixel(X, Y))
            << "ellipse " << C.Ellipse.Left << "," << C.Ellipse.Top << " pen " << C.PenWidth
            << " at " << X << "," << Y;
      }
    }
  }
}

TEST(CanvasFillRectOverTest, GivesThePixelsOfTwoFillsOneAfterTheOther) {
  const TRect Rects[] = {{10, 10, 50, 40}, {-20, 5, 80, 45}, {20, 15, 40, 35},
                         {50, 40, 10, 10}, {10, 10, 10, 40}, {0, 0, 60, 50},
                         {55, 45, 70, 60}, {-9, -9, 3, 3},   {INT_MIN, 20, INT_MAX, 21}};
  // Each of the nine rectangles is paired with each, itself included, which gives 81 pairs:
  // inside, around, apart, empty, with swapped edges and partly off the bitmap.
  for (const TRect& Backdrop : Rects) {
    for (const TRect& Inner : Rects) {
      TBitmap Expected(60, 50);
      TBitmap Actual(60, 50);
      Expected.Canvas().Brush.Color = White;
      Expected.Canvas().FillRect(Backdrop);
      Expected.Canvas().Brush.Color = Red;
      Expected.Canvas().FillRect(Inner);
      Actual.Canvas().Brush.Color = Red;
      Actual.Canvas().FillRectOver(Inner, Backdrop, White);
      for (int Y = 0; Y < 50; ++Y) {
        for (int X = 0; X < 60; ++X) {
          ASSERT_EQ(Actual.Pixel(X, Y), Expected.Pixel(X, Y))
              << Inner.Left << "," << Inner.Top << " on " << Backdrop.Left << "," << Backdrop.Top
              << " at " << X << "," << Y;
        }
      }
    }
  }
}

// RectangleAround leaves the kept box alone and draws the rest as Rectangle does: once the
// caller has written the box, the pixels are those of Rectangle followed by that writing.
TEST(CanvasRectangleAroundTest, GivesThePixelsOfRectangleOutsideTheKeptBox) {
  const TRect Rects[] = {{10, 10, 50, 40}, {50, 40, 10, 10}, {-20, 5, 80, 45},
                         {0, 0, 60, 50},   {10, 10, 10, 40}, {INT_MIN, 20, INT_MAX, 21}};
  // The kept boxes lie inside the first rectangle, around it, across the bitmap from top to
  // bottom, across it from side to side, are empty, and cover the whole bitmap.
  const TRect Keeps[] = {{12, 12, 48, 38}, {9, 8, 51, 42},   {20, 0, 30, 50},
                         {0, 20, 60, 25},  {30, 30, 30, 35}, {-5, -5, 70, 70}};
  const TPen Pens[] = {{Red, 1, TPenStyle::Solid},
                       {Red, 1, TPenStyle::Dot},
                       {Red, 5, TPenStyle::Dot},
                       {Red, 18, TPenStyle::Solid}};
  for (const TPen& Pen : Pens) {
    for (const TRect& Rect : Rects) {
      for (const TRect& Keep : Keeps) {
        TBitmap Expected(60, 50);
        TBitmap Actual(60, 50);
        for (TBitmap* Bitmap : {&Expected, &Actual}) {
          Bitmap->Canvas().Pen = Pen;
          Bitmap->Canvas().Brush.Color = Blue;
        }
        Expected.Canvas().Rectangle(Rect);
        Actual.Canvas().RectangleAround(Rect, Keep);
        // The box is cut to the bitmap because Pixel gives 0 outside it, which equals Black and
        // would pass without testing anything. Inside, black is neither the pen's nor the brush's
        // colour, so any write to the box shows.
        for (int Y = std::max(Keep.Top, 0); Y < std::min(Keep.Bottom, 50); ++Y) {
          for (int X = std::max(Keep.Left, 0); X < std::min(Keep.Right, 60); ++X) {
            ASSERT_EQ(Actual.Pixel(X, Y), Black) << "kept pixel " << X << "," << Y << " written";
          }
        }
        // Stands in for the caller's own writing. Rectangle has drawn inside the box and
        // RectangleAround has not, so only after this can the two bitmaps be equal everywhere.
        for (TBitmap* Bitmap : {&Expected, &Actual}) {
          Bitmap->Canvas().Brush.Color = White;
          Bitmap->Canvas().FillRect(Keep);
        }
        for (int Y = 0; Y < 50; ++Y) {
          for (int X = 0; X < 60; ++X) {
            ASSERT_EQ(Actual.Pixel(X, Y), Expected.Pixel(X, Y))
                << "pen " << Pen.Width << (Pen.Style == TPenStyle::Dot ? " dotted" : "") << ", "
                << Rect.Left << "," << Rect.Top << "," << Rect.Right << "," << Rect.Bottom
                << " keeping " << Keep.Left << "," << Keep.Top << " at " << X << "," << Y;
          }
        }
      }
    }
  }
}

TEST_F(CanvasTest, StretchCopyPicksTheNearestPixel) {
  TBitmap Source(2, 2);
  Source.SetPixel(0, 0, Red);
  Source.SetPixel(1, 0, Blue);
  Source.SetPixel(0, 1, Blue);
  Source.SetPixel(1, 1, Red);
  Canvas.StretchCopy({1, 1, 5, 5}, Source, {0, 0, 2, 2});
  EXPECT_EQ(Shape(), Rows({"........", //
                           ".PPBB...", //
                           ".PPBB...", //
                           ".BBPP...", //
                           ".BBPP...", //
                           "........"}));
  TBitmap Small(2, 2);
  // Each of the two pixels spans two source columns, and its centre falls on the second: 1 + 1 * 4
  // / 4 = 2 and 1 + 3 * 4 / 4 = 4. Rows go the same way, so one pixel is read from each coloured
  // square.
  Small.Canvas().StretchCopy({0, 0, 2, 2}, Bitmap, {1, 1, 5, 5}); // halve
  EXPECT_EQ(Picture(Small, Black, Red, Blue), Rows({"PB", "BP"}));
}

// Each destination pixel takes the source pixel under its centre, and a pixel whose source lies
// outside the source bitmap keeps its colour: checked against that rule pixel by pixel, for
// stretches up and down that repeat rows and columns and reach outside both bitmaps.
TEST(CanvasStretchTest, EveryPixelComesFromTheSourcePixelUnderItsCentre) {
  TBitmap Source(13, 11);
  for (int Y = 0; Y < 11; ++Y) {
    for (int X = 0; X < 13; ++X) {
      // Gives every source pixel a colour of its own, so a wrong row or column is noticed. The
      // largest values, 12 * 19 = 228 and 10 * 23 = 230, still fit in a byte, and none of the
      // colours is the white of the destination.
      Source.SetPixel(X, Y, RGB(X * 19, Y * 23, 7));
    }
  }
  struct TCase {
    TRect Dest, From;
  };
  const TCase Cases[] = {
      {{0, 0, 40, 30}, {0, 0, 13, 11}},    {{-7, 3, 33, 50}, {2, 1, 9, 8}},
      {{5, 5, 12, 9}, {0, 0, 13, 11}},     {{0, 0, 40, 30}, {-4, -3, 17, 14}},
      {{30, 20, 50, 45}, {10, 8, 16, 13}}, {{1, 2, 39, 3}, {0, 5, 13, 6}},
  };
  for (const TCase& C : Cases) {
    TBitmap Dest(40, 30);
    Dest.Canvas().Brush.Color = White;
    Dest.Canvas().FillRect({0, 0, 40, 30});
    Dest.Canvas().StretchCopy(C.Dest, Source, C.From);
    const std::int64_t DW = C.Dest.Width();
    const std::int64_t DH = C.Dest.Height();
    for (int Y = 0; Y < 30; ++Y) {
      for (int X = 0; X < 40; ++X) {
        TColor Want = White;
        if (X >= C.Dest.Left && X < C.Dest.Right && Y >= C.Dest.Top && Y < C.Dest.Bottom) {
          // The centre is half a pixel in, and doubling both sides of the division keeps it in
          // whole numbers. Stretching 13 columns onto 7, offsets 0, 1 and 6 give 13 / 14 = 0, 39 /
          // 14 = 2 and 169 / 14 = 12. The left edge is added after dividing, so a negative one
          // does not disturb the rounding.
          const std::int64_t SX =
              C.From.Left + (2 * (X - C.Dest.Left) + 1) * C.From.Width() / (2 * DW);
          const std::int64_t SY =
              C.From.Top + (2 * (Y - C.Dest.Top) + 1) * C.From.Height() / (2 * DH);
          if (SX >= 0 && SX < 13 && SY >= 0 && SY < 11) {
            Want = Source.Pixel(int(SX), int(SY));
          }
        }
        ASSERT_EQ(Dest.Pixel(X, Y), Want)
            << C.Dest.Left << "," << C.Dest.Top << " at " << X << "," << Y;
      }
    }
  }
}

TEST_F(CanvasTest, StretchCopyClipsSourceAndDestination) {
  TBitmap Source(4, 4);
  Source.Canvas().Brush.Color = Red;
  Source.Canvas().FillRect({0, 0, 4, 4});
  // Source half outside on the left, destination half outside on the right.
  Canvas.StretchCopy({6, 0, 10, 4}, Source, {-2, 0, 2, 4});
  // Nothing is drawn: columns 6 and 7 would come from source columns -2 and -1, and source columns
  // 0 and 1 would land on 8 and 9, past the bitmap.
  EXPECT_EQ(Shape(), Rows({"........", //
                           "........", //
                           "........", //
                           "........", //
                           "........", //
                           "........"}));
  // Two columns further left, source columns 0 and 1 land on 6 and 7, while 4 and 5 still have no
  // source and stay black.
  Canvas.StretchCopy({4, 0, 8, 2}, Source, {-2, 0, 2, 2});
  EXPECT_EQ(Shape(), Rows({"......PP", //
                           "......PP", //
                           "........", //
                           "........", //
                           "........", //
                           "........"}));
}

// Coordinates anywhere in int range must neither crash, overflow nor walk off-screen pixels.
TEST(CanvasExtremesTest, HugeAndInvertedCoordinatesAreClipped) {
  TBitmap Bitmap(64, 48);
  TCanvas& Canvas = Bitmap.Canvas();
  const int Big = INT_MAX;
  const int Small = INT_MIN;
  const TRect Rects[] = {{Small, Small, Big, Big}, {Big, Big, Small, Small},  {-20, -20, 100, 100},
                         {Big - 1, 0, Big, 10},    {0, Small, 10, Small + 1}, {30, 30, 30, 30}};
  const int Widths[] = {0, 1, 2, 7, Big};
  // These 60 rounds compare no pixels; they have only to finish. A line from INT_MIN to INT_MAX
  // has about four billion steps, so walking it pixel by pixel instead of clipping it first would
  // take far too long.
  for (const TRect& R : Rects) {
    for (int W : Widths) {
      for (TPenStyle S : {TPenStyle::Solid, TPenStyle::Dot}) {
        Canvas.Pen = {Red, W, S};
        Canvas.Rectangle(R);
        Canvas.Ellipse(R);
        Canvas.FillRect(R);
        Canvas.DrawFocusRect(R);
        Canvas.MoveTo(R.Left, R.Top);
        Canvas.LineTo(R.Right, R.Bottom);
        Canvas.MoveTo(R.Left, R.Bottom);
        Canvas.LineTo(R.Left, R.Top);
        // Source and destination are the same bitmap here, and in the next call the source
        // rectangle is the extreme one.
        Canvas.StretchCopy(R, Bitmap, {0, 0, 64, 48});
        Canvas.StretchCopy({0, 0, 64, 48}, Bitmap, R);
      }
    }
  }
  // The loop ends with a dotted pen of width INT_MAX, so the pen is set anew before pixels are
  // checked.
  Canvas.Pen = {Red, 1, TPenStyle::Solid};
  Canvas.Brush.Color = Blue;
  Canvas.Rectangle(Small, Small, Big, Big);
  EXPECT_EQ(Bitmap.Pixel(0, 0), Blue); // the frame lies far outside
  // Start and end have equal X and Y, so the clipped line must still pass exactly through (10,
  // 10); an error in moving its start to the bitmap's edge would shift it off that pixel.
  Canvas.MoveTo(Small, Small);
  Canvas.LineTo(Big, Big); // the diagonal crosses the bitmap
  EXPECT_EQ(Bitmap.Pixel(10, 10), Red);
}

} // namespace
