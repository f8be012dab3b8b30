// The picture figure: a JPEG decoded into ScreenBitmap and stretched over its rectangle for a
// fixed time, on the virtual clock.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawImage.h"
#include "figures/TDrawRectangle.h"
#include "platform/fake/TFakePlatform.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks a picture figure end to end: a JPEG written at test time is given to TDrawImage, and the
// results are read from ScreenBitmap, the figure's window, the recorded dialogs and the count of
// armed timers. A test first places the figure, then sets its properties, then calls
// StartAnimation, since placement and properties are refused while it is active. Decoding has
// succeeded or failed by the time StartAnimation returns, so Active can be read at once; showing
// and ending need Fake.Advance. ScreenBitmap is shared by the figures of a test and keeps its size
// and pixels between them, which several tests rely on.
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Green = RGB(0, 255, 0);
constexpr TColor Blue = RGB(0, 0, 255);

// JPEG is lossy: a channel may stray a little inside a flat block.
::testing::AssertionResult Near(TColor AActual, TColor AExpected) {
  // Compares the three colour bytes one by one and ignores the fourth, so the order of the
  // channels does not matter.
  for (int Shift = 0; Shift < 24; Shift += 8) {
    const int A = int((AActual >> Shift) & 0xFF);
    const int E = int((AExpected >> Shift) & 0xFF);
    // The bound is inclusive: for an expected channel of 255, 243 still passes and 242 fails.
    if (std::abs(A - E) > 12) {
      return ::testing::AssertionFailure()
             << std::hex << "0x" << AActual << " is not near 0x" << AExpected;
    }
  }
  return ::testing::AssertionSuccess();
}

// Members are built in the order written and destroyed in reverse. Picture is made from Dir, so
// Dir must stand before it, and Fig goes first at the end, while the bitmap and the fake platform
// still exist.
struct ImageTest : ::testing::Test {
  TFakePlatform Fake;
  TScreenBitmapScope Bitmap;
  QTemporaryDir Dir;
  // 800 x 600, one colour per quarter: red, green / blue, white.
  QString Picture = Dir.filePath(QStringLiteral("Quarters.jpg"));
  std::unique_ptr<TDrawImage> Fig = std::make_unique<TDrawImage>();

  void SetUp() override {
    QImage Image(800, 600, QImage::Format_RGB32);
    QPainter Painter(&Image);
    Painter.fillRect(0, 0, 400, 300, QColor(255, 0, 0));
    Painter.fillRect(400, 0, 400, 300, QColor(0, 255, 0));
    Painter.fillRect(0, 300, 400, 300, QColor(0, 0, 255));
    Painter.fillRect(400, 300, 400, 300, QColor(255, 255, 255));
    // Ends the painting before the image is read for saving.
    Painter.end();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // picture.
    ASSERT_TRUE(Image.save(Picture, "JPEG", 95));
  }
  QString WriteFile(const QString& AName, const QByteArray& AData) {
    const QString Path = Dir.filePath(AName);
    QFile File(Path);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The file is closed when File goes out of scope, so the data is on disk
    // before a figure opens the path.
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(AData);
    return Path;
  }
  QByteArray ReadPicture() {
    QFile File(Picture);
    EXPECT_TRUE(File.open(QIODevice::ReadOnly));
    return File.readAll();
  }
  bool Shown() const { return Fig->FigureWindow->isVisible(); }
  // A picture of one grey, written by Qt's encoder (progressive when asked) at test time.
  QString WriteGrey(const QString& AName, int AWidth, int AHeight, bool AProgressive) {
    // One byte per pixel keeps even the 16384 x 4096 picture at 64 MiB.
    QImage Image(AWidth, AHeight, QImage::Format_Grayscale8);
    Image.fill(QColor(128, 128, 128));
    const QString Path = Dir.filePath(AName);
    QImageWriter Writer(Path, "jpeg");
    Writer.setProgressiveScanWrite(AProgressive);
    EXPECT_TRUE(Writer.write(Image)) << Writer.errorString().toStdString();
    return Path;
  }
  // Starts a fresh image figure over ATarget on APath; true when it shows the picture, false
  // when it reported "Cannot open file" and ended.
  bool StartOn(const QString& APath, const TRect& ATarget) {
    // Forgets the messages of earlier starts, so that the counts below belong to this one.
    Fake.Dialogs.Shown.clear();
    Fig = std::make_unique<TDrawImage>();
    Fig->SetCoord(ATarget.Left, ATarget.Top, ATarget.Right, ATarget.Bottom);
    Fig->SetProperties(APath, 1000, false);
    Fig->StartAnimation(30);
    // The clock is not advanced here: a figure that could not read its picture is inactive as soon
    // as StartAnimation returns. On success it is left running with a display time of 1000 ms,
    // which callers may use up.
    if (Fig->Active) {
      EXPECT_TRUE(Fake.Dialogs.Shown.empty());
      return true;
    }
    EXPECT_EQ(Fake.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Message, "Cannot open file: " + APath), 1);
    return false;
  }
};

TEST_F(ImageTest, PictureTakesOverScreenBitmapAndIsStretchedOverTheRectangle) {
  struct TCase {
    const char* Name;
    bool Center;
    // Left, top, right and bottom for SetCoord; centre x, centre y, width and height when Center
    // is set.
    int A, B, C, D;
    TRect Expected;
  };
  // Half the size is taken in whole pixels on both sides of the centre: 401 / 2 = 200 gives 512 -
  // 200 = 312 and 512 + 200 = 712, so a width of 401 becomes 400, and a height of 301 likewise
  // becomes 300.
  const TCase Cases[] = {
      {"stretched to the whole design screen", false, 0, 0, 1024, 768, {0, 0, 1024, 768}},
      {"shrunk round the centre", true, 512, 384, 400, 300, {312, 234, 712, 534}},
      {"odd sizes lose a pixel", true, 512, 384, 401, 301, {312, 234, 712, 534}},
  };
  for (const TCase& C : Cases) {
    TDrawImage I;
    if (C.Center) {
      ASSERT_TRUE(I.SetCoordCenter(TPoint{C.A, C.B}, C.C, C.D));
    } else {
      ASSERT_TRUE(I.SetCoord(C.A, C.B, C.C, C.D));
    }
    EXPECT_EQ((TRect{I.Left, I.Top, I.Right, I.Bottom}), C.Expected) << C.Name;
    ASSERT_TRUE(I.SetProperties(Picture, 1000, false));
    I.StartAnimation(30);
    ASSERT_TRUE(I.Active) << C.Name;
    // The bitmap takes the picture's size, not the rectangle's; the stretching shows in the
    // window's surface below.
    EXPECT_EQ(ScreenBitmap->Width(), 800) << C.Name;
    EXPECT_EQ(ScreenBitmap->Height(), 600) << C.Name;
    Fake.Advance(30);
    EXPECT_TRUE(I.FigureWindow->isVisible()) << C.Name;
    EXPECT_EQ(I.FigureWindow->x(), C.Expected.Left) << C.Name;
    EXPECT_EQ(I.FigureWindow->y(), C.Expected.Top) << C.Name;
    const TBitmap& S = I.FigureWindow->Surface();
    const int W = C.Expected.Width();
    const int H = C.Expected.Height();
    ASSERT_EQ(S.Width(), W) << C.Name;
    ASSERT_EQ(S.Height(), H) << C.Name;
    // Samples the middle of each quarter, away from the seams where stretching and JPEG blend the
    // colours. For a 400 x 300 window these are (100, 75), (300, 75) and (100, 225); the two
    // corners after them show that the picture reaches the edges.
    EXPECT_TRUE(Near(S.Pixel(W / 4, H / 4), Red)) << C.Name;
    EXPECT_TRUE(Near(S.Pixel(3 * W / 4, H / 4), Green)) << C.Name;
    EXPECT_TRUE(Near(S.Pixel(W / 4, 3 * H / 4), Blue)) << C.Name;
    EXPECT_TRUE(Near(S.Pixel(W - 1, H - 1), White)) << C.Name;
    EXPECT_TRUE(Near(S.Pixel(0, 0), Red)) << C.Name;
  }
}

TEST_F(ImageTest, EndsAfterItsIntervalAndOnlyARepeatingPictureStays) {
  for (const bool Repeating : {false, true}) {
    TDrawImage I;
    I.SetCoord(0, 0, 400, 300);
    // Repeating does not start the display again: the figure becomes inactive after 500 ms either
    // way, and the flag decides whether the window stays visible.
    I.SetProperties(Picture, 500, Repeating);
    I.StartAnimation(30);
    Fake.Advance(499);
    EXPECT_TRUE(I.Active) << Repeating;
    EXPECT_TRUE(I.FigureWindow->isVisible()) << Repeating;
    Fake.Advance(1);
    EXPECT_FALSE(I.Active) << Repeating;
    EXPECT_EQ(Fake.Clock.ArmedCount(), 0u) << Repeating;
    EXPECT_EQ(I.FigureWindow->isVisible(), Repeating) << Repeating;
    Fake.Advance(5000);
    EXPECT_EQ(I.FigureWindow->isVisible(), Repeating) << Repeating;
    // The surface still holds the picture even when the window has been hidden.
    EXPECT_TRUE(Near(I.FigureWindow->Surface().Pixel(10, 10), Red)) << Repeating;
  }
  // The bitmap keeps the picture's size after the figures are gone.
  EXPECT_EQ(ScreenBitmap->Width(), 800);
  EXPECT_EQ(ScreenBitmap->Height(), 600);
}

TEST_F(ImageTest, UnreadablePictureIsReportedWithItsPathAndEndsTheFigureAtOnce) {
  const QByteArray Jpeg = ReadPicture();
  // Encoded again as a progressive JPEG, whose scans each cover the picture, so that half the file
  // is a different kind of damage from half a baseline file.
  QByteArray Progressive;
  {
    QImage Image;
    ASSERT_TRUE(Image.load(Picture));
    QBuffer Buffer(&Progressive);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, "jpeg");
    Writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(Writer.write(Image));
  }
  QByteArray Png;
  {
    QImage Image(16, 16, QImage::Format_RGB32);
    Image.fill(Qt::red);
    const QString Path = Dir.filePath(QStringLiteral("Small.png"));
    ASSERT_TRUE(Image.save(Path, "PNG"));
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    Png = File.readAll();
  }
  // The PNG carries a .jpg name, so the content has to decide and not the extension. The missing
  // file lies in a folder that was not created, and its path must come back in the message
  // unchanged.
  const QString Cases[] = {
      Dir.filePath(QStringLiteral("Image/Missing.JPG")),
      WriteFile(QStringLiteral("Truncated.jpg"), Jpeg.left(Jpeg.size() / 3)),
      // The decoder meets the end marker inside the picture's data.
      WriteFile(QStringLiteral("HalfWithEnd.jpg"), Jpeg.left(Jpeg.size() / 2) + "\xFF\xD9"),
      WriteFile(QStringLiteral("ProgressiveHalfWithEnd.jpg"),
                Progressive.left(Progressive.size() / 2) + "\xFF\xD9"),
      WriteFile(QStringLiteral("Png.jpg"), Png),
      WriteFile(QStringLiteral("Text.jpg"), QByteArray("not a picture\n")),
      WriteFile(QStringLiteral("Empty.jpg"), QByteArray()),
  };
  // A mark on the untouched bitmap. If a failed decode wrote to it or resized it, the mark or the
  // width of 1024 would be lost.
  ScreenBitmap->SetPixel(5, 5, Green);
  for (const QString& Path : Cases) {
    Fake.Dialogs.Shown.clear();
    TDrawImage I;
    I.SetCoord(0, 0, 1024, 768);
    // Repeating is on, since that would leave a window visible after a normal end; a failed start
    // must not show one.
    I.SetProperties(Path, 1000, true);
    I.StartAnimation(30);
    ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u) << Path.toStdString();
    EXPECT_EQ(Fake.Dialogs.Shown[0].Kind, TDialogKind::Message);
    EXPECT_EQ(Fake.Dialogs.Shown[0].Text, QStringLiteral("Cannot open file: ") + Path);
    EXPECT_FALSE(I.Active) << Path.toStdString();
    EXPECT_EQ(Fake.Clock.ArmedCount(), 0u) << Path.toStdString();
    // Twice the display time, so a timer left behind would have fired.
    Fake.Advance(2000);
    EXPECT_FALSE(I.FigureWindow->isVisible()) << Path.toStdString();
    EXPECT_EQ(ScreenBitmap->Width(), 1024) << Path.toStdString();
    EXPECT_EQ(ScreenBitmap->Pixel(5, 5), Green) << Path.toStdString();
  }
}

TEST_F(ImageTest, PicturesOfMoreThanFourScreensAreRefusedBeforeDecoding) {
  // The fake screen is 1024 x 768: four screens are 2048 x 1536 pixels.
  EXPECT_TRUE(StartOn(WriteGrey("Four.jpg", 2048, 1536, false), {0, 0, 1024, 768}));
  // 2048 x 1536 is 3,145,728 pixels, exactly 4 x 1024 x 768, so the bound itself is allowed; one
  // more row is refused.
  EXPECT_EQ(ScreenBitmap->Width(), 2048);
  EXPECT_FALSE(StartOn(WriteGrey("FourAndARow.jpg", 2048, 1537, false), {0, 0, 1024, 768}));
  EXPECT_EQ(ScreenBitmap->Width(), 2048) << "the bitmap keeps what it had";
}

// A progressive picture larger than its area is decoded reduced, but the bitmap still takes the
// picture's own size, as a full decode would give it, whatever the area.
TEST_F(ImageTest, ProgressivePicturesDecodedReducedKeepTheirOwnSize) {
  struct TCase {
    const char* Name;
    bool Progressive;
    TRect Target;
  };
  const QString Baseline = WriteGrey("Baseline.jpg", 1600, 1200, false);
  const QString Progressive = WriteGrey("Progressive.jpg", 1600, 1200, true);
  // A quarter of 1600 x 1200 is 400 x 300 and an eighth is 200 x 150. The second area is 411 - 10
  // = 401 pixels wide, one column too many for a quarter.
  const TCase Cases[] = {
      {"a quarter covers the area", true, {0, 0, 400, 300}},
      {"a quarter would not cover it", true, {10, 10, 411, 310}},
      {"an eighth covers it", true, {0, 0, 200, 150}},
      {"the area is larger", true, {0, 0, 1024, 768}},
      {"wider than the picture", true, {0, 0, 2000, 100}},
      {"baseline pictures decode at full size", false, {0, 0, 400, 300}},
  };
  for (const TCase& Case : Cases) {
    ASSERT_TRUE(StartOn(Case.Progressive ? Progressive : Baseline, Case.Target)) << Case.Name;
    EXPECT_EQ(ScreenBitmap->Width(), 1600) << Case.Name;
    EXPECT_EQ(ScreenBitmap->Height(), 1200) << Case.Name;
    // The centre and the four corners: the last row and column would show a reduced picture that
    // was not widened to the full size.
    for (const auto& [X, Y] : {std::pair{0, 0}, {800, 600}, {1599, 1199}, {1599, 0}, {0, 1199}}) {
      EXPECT_TRUE(Near(ScreenBitmap->Pixel(X, Y), RGB(128, 128, 128)))
          << Case.Name << " " << X << "," << Y;
    }
  }
}

// A figure after a reduced picture draws on the picture-sized surface: a square far outside the
// small area the picture was shown in is drawn and shown.
TEST_F(ImageTest, AFigureAfterAReducedPictureDrawsOnThePicturesSize) {
  // The area used below, 256 x 128, is an eighth of this picture each way. Its 2048 x 1024 pixels
  // stay under the bound of four screens.
  QImage Image(2048, 1024, QImage::Format_RGB32);
  QPainter Painter(&Image);
  Painter.fillRect(0, 0, 1024, 1024, QColor(255, 0, 0));
  Painter.fillRect(1024, 0, 1024, 1024, QColor(0, 0, 255));
  Painter.end();
  const QString Path = Dir.filePath(QStringLiteral("Wide.jpg"));
  QImageWriter Writer(Path, "jpeg");
  Writer.setProgressiveScanWrite(true);
  ASSERT_TRUE(Writer.write(Image));
  ASSERT_TRUE(StartOn(Path, {0, 0, 256, 128}));
  EXPECT_EQ(ScreenBitmap->Width(), 2048);
  EXPECT_EQ(ScreenBitmap->Height(), 1024);
  // The colours meet at x = 1024. The samples at 1000 and 1100 keep clear of the blending there,
  // and (1000, 1000) lies well outside the 256 x 128 area.
  EXPECT_TRUE(Near(ScreenBitmap->Pixel(1000, 1000), Red)) << "the picture's left half, widened";
  EXPECT_TRUE(Near(ScreenBitmap->Pixel(1100, 10), Blue)) << "the picture's right half, widened";
  // Uses up the 1000 ms that StartOn sets, so the picture has ended before the next figure draws.
  Fake.Advance(1000);
  ASSERT_FALSE(Fig->Active);
  Fig.reset();

  TDrawRectangle Square;
  ASSERT_TRUE(Square.SetCoord(600, 400, 800, 600));
  ASSERT_TRUE(Square.SetProperties(Green, Blue, 0, 100, 1, 0, false));
  Square.StartAnimation(30);
  Fake.Advance(30);
  ASSERT_TRUE(Square.FigureWindow->isVisible());
  EXPECT_EQ(Square.FigureWindow->geometry(), QRect(600, 400, 200, 200));
  // Window pixel (100, 100) is bitmap pixel (700, 500), the square's centre. The colour is
  // compared exactly, since it was drawn and not decoded.
  EXPECT_EQ(Square.FigureWindow->Surface().Pixel(100, 100), Green);
  EXPECT_EQ(ScreenBitmap->Pixel(700, 500), Green);
}

TEST_F(ImageTest, HugeProgressivePictureIsRefusedOnAScreenAndDecodedReducedOnAWall) {
  const QString Huge = WriteGrey("Huge.jpg", 16384, 4096, true);
  EXPECT_FALSE(StartOn(Huge, {0, 0, 1024, 768}));
  // A wall of screens whose four screens are 64 Mi pixels: the picture then fits the bound, and
  // is decoded at an eighth for an area an eighth its size, the bitmap taking its whole size.
  Fig.reset();
  // The figure is gone and the old bitmap given up before the screen size changes, and the bitmap
  // is then set up again for the new size.
  AllocScreenBitmap(false);
  Fake.Desktop.ScreenSize = {8192, 2048};
  AllocScreenBitmap(true);
  // Four screens of 8192 x 2048 are 67,108,864 pixels, exactly 16384 x 4096, so the picture again
  // sits on the bound.
  ASSERT_TRUE(StartOn(Huge, {0, 0, 2048, 512}));
  EXPECT_EQ(ScreenBitmap->Width(), 16384);
  EXPECT_EQ(ScreenBitmap->Height(), 4096);
  EXPECT_TRUE(Near(ScreenBitmap->Pixel(16383, 4095), RGB(128, 128, 128)));
}

TEST_F(ImageTest, FigureMayBeDestroyedWhileTheMessageIsOpen) {
  Fig->SetCoord(0, 0, 100, 100);
  Fig->SetProperties(Dir.filePath(QStringLiteral("Missing.jpg")), 1000, false);
  // Starts as true, so that a false afterwards proves that the callback ran and found the figure
  // already inactive.
  bool WasActive = true;
  Fake.Dialogs.OnMessage = [&](const QString&) {
    WasActive = Fig->Active;
    // Destroys the figure from inside its own StartAnimation, which therefore must not touch a
    // member after the message returns.
    Fig.reset();
  };
  Fig->StartAnimation(30);
  EXPECT_FALSE(WasActive);
  EXPECT_EQ(Fig, nullptr);
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
}

TEST_F(ImageTest, NoDisplayTimeEndsAtOnceWithoutAMessage) {
  // The picture is readable, so the end comes from the display time alone; INT_MIN covers the
  // lowest value an int can hold.
  for (const int Interval : {0, -5, INT_MIN}) {
    TDrawImage I;
    I.SetCoord(0, 0, 100, 100);
    I.SetProperties(Picture, Interval, false);
    I.StartAnimation(30);
    EXPECT_FALSE(I.Active) << Interval;
    EXPECT_EQ(Fake.Clock.ArmedCount(), 0u) << Interval;
  }
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
}

TEST_F(ImageTest, PauseKeepsThePictureAFullIntervalAfterResuming) {
  Fig->SetCoord(0, 0, 200, 150);
  Fig->SetProperties(Picture, 1000, false);
  Fig->StartAnimation(30);
  Fake.Advance(600);
  Fig->ContinueAnimation(false);
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  Fake.Advance(5000);
  EXPECT_TRUE(Fig->Active);
  EXPECT_TRUE(Shown());
  Fig->ContinueAnimation(true);
  // Pausing at 600 ms does not save the 400 ms that were left: the full 1000 ms run again from the
  // resume.
  Fake.Advance(999);
  EXPECT_TRUE(Fig->Active);
  Fake.Advance(1);
  EXPECT_FALSE(Fig->Active);
  EXPECT_FALSE(Shown());
  // Not active any more: neither call starts a timer.
  Fig->ContinueAnimation(true);
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
}

TEST_F(ImageTest, RefusesChangesWhileActiveAndDestroyWhileRunningFreesTheWindow) {
  Fig->SetCoord(10, 20, 110, 120);
  Fig->SetProperties(Picture, 1000, false);
  Fig->StartAnimation(30);
  // A refused call returns false and changes nothing, as the old values below show.
  EXPECT_FALSE(Fig->SetCoord(0, 0, 1, 1));
  EXPECT_FALSE(Fig->SetCoordCenter(TPoint{0, 0}, 1, 1));
  EXPECT_FALSE(Fig->SetProperties(QStringLiteral("x.jpg"), 5, true));
  EXPECT_EQ(Fig->Left, 10);
  EXPECT_EQ(Fig->FileName, Picture);
  EXPECT_EQ(Fig->TmInterval, 1000);
  Fake.Advance(100);
  // Stands for drawing tools changed during a run. Destroying the active figure must put the pen
  // width back to 1.
  ScreenBitmap->Canvas().Pen.Width = 4;
  // QPointer becomes null when its object is deleted, so the window's end can be seen without
  // touching freed memory.
  QPointer<TFigureWindow> Window = Fig->FigureWindow.get();
  Fig.reset();
  EXPECT_TRUE(Window.isNull());
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  EXPECT_EQ(ScreenBitmap->Canvas().Pen.Width, 1);
}

TEST_F(ImageTest, ExtremePlacementsStayDefined) {
  // The first width, INT_MAX - INT_MIN, does not fit in an int, and the last rectangle has its
  // edges the wrong way round. Each figure must still end on time.
  const TRect Cases[] = {
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {-10000, -10000, 10000, 10000},
      {500, 500, 100, 100},
  };
  for (const TRect& R : Cases) {
    TDrawImage I;
    I.SetCoord(R.Left, R.Top, R.Right, R.Bottom);
    I.SetProperties(Picture, 100, false);
    I.StartAnimation(30);
    Fake.Advance(100);
    EXPECT_FALSE(I.Active);
  }
  // The centre plus half of INT_MAX would pass the int range, so the right edge stops at INT_MAX
  // and, going the other way, the top stops at INT_MIN.
  Fig->SetCoordCenter(TPoint{INT_MAX, INT_MIN}, INT_MAX, INT_MAX);
  EXPECT_EQ(Fig->Right, INT_MAX);
  EXPECT_EQ(Fig->Top, INT_MIN);
}

} // namespace
