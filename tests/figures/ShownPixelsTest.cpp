// The memory of bitmaps that windows show: kept from one bitmap to the next while a
// visualization runs, and every reuse starts black, whatever the last bitmap held.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "platform/fake/TFakePlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownPixelsTest, MemoryGivenBackIsReusedAndStartsBlack) {
  TFakePlatform Fake;
  TScreenBitmapScope Screen;
  const std::uint32_t* First = nullptr;
  {
    TBitmap Picture;
    Picture.SetPixelSource(ShownPixels);
    ASSERT_TRUE(Picture.SetSize(64, 48));
    First = Picture.ScanLine(0);
    Picture.Canvas().Brush.Color = White;
    Picture.Canvas().FillRect({0, 0, 64, 48});
  }
  // A smaller bitmap fits in the block the picture gave back, and shows none of it.
  TBitmap Next;
  Next.SetPixelSource(ShownPixels);
  ASSERT_TRUE(Next.SetSize(32, 48));
  EXPECT_EQ(Next.ScanLine(0), First);
  for (int Y = 0; Y < 48; ++Y) {
    for (int X = 0; X < 32; ++X) {
      ASSERT_EQ(Next.Pixel(X, Y), Black) << X << "," << Y;
    }
  }
  // A size the block cannot hold gets memory of its own; so does ScreenBitmap's next size.
  ASSERT_TRUE(Next.SetSize(640, 480));
  EXPECT_EQ(Next.Pixel(639, 479), Black);
  ASSERT_TRUE(ScreenBitmap->SetSize(16, 16));
  EXPECT_EQ(ScreenBitmap->Pixel(15, 15), Black);
}

} // namespace
