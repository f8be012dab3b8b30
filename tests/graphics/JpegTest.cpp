// Decoding JPEG pictures into a bitmap, and refusing everything that is not a sound one.
#include "platform/Graphics.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Writes a 16 x 8 picture, red on the left and blue on the right, as a JPEG and as a PNG. The
// files live in a temporary directory that is removed with the fixture.
class JpegTest : public ::testing::Test {
protected:
  JpegTest() {
    QImage Image(16, 8, QImage::Format_RGB32);
    Image.fill(QColor(255, 0, 0));
    for (int Y = 0; Y < 8; ++Y) {
      for (int X = 8; X < 16; ++X) {
        Image.setPixelColor(X, Y, QColor(0, 0, 255));
      }
    }
    Good = Dir.filePath("Good.jpg");
    Image.save(Good, "JPEG", 100);
    Image.save(Dir.filePath("Picture.png"), "PNG");
  }
  QString Write(const QString& AName, const QByteArray& AData) {
    const QString Path = Dir.filePath(AName);
    QFile File(Path);
    File.open(QIODevice::WriteOnly);
    File.write(AData);
    // File is closed by its destructor on return, so the data is on disk before the caller uses
    // the path.
    return Path;
  }
  QByteArray Read(const QString& APath) {
    QFile File(APath);
    File.open(QIODevice::ReadOnly);
    return File.readAll();
  }
  static bool Near(TColor AColor, int AR, int AG, int AB) {
    // JPEG is lossy even at quality 100, so each channel may be off by up to 7.
    return std::abs(GetRValue(AColor) - AR) < 8 && std::abs(GetGValue(AColor) - AG) < 8 &&
           std::abs(GetBValue(AColor) - AB) < 8;
  }
  QTemporaryDir Dir;
  QString Good;
};

TEST_F(JpegTest, LoadsSizeAndColoursRedInTheLowestByte) {
  TBitmap Bitmap(3, 3);
  ASSERT_TRUE(Bitmap.LoadJpeg(Good));
  EXPECT_EQ(Bitmap.Width(), 16);
  EXPECT_EQ(Bitmap.Height(), 8);
  // Columns 2 and 13 lie well away from the colour border at column 8, where compression may blend
  // the two. Exchanged channels would fail both checks.
  EXPECT_TRUE(Near(Bitmap.Pixel(2, 4), 255, 0, 0)) << std::hex << Bitmap.Pixel(2, 4);
  EXPECT_TRUE(Near(Bitmap.Pixel(13, 4), 0, 0, 255)) << std::hex << Bitmap.Pixel(13, 4);
}

TEST_F(JpegTest, BadFilesFailAndLeaveTheBitmapAsItWas) {
  const QByteArray Data = Read(Good);
  QByteArray HugeHeader = Data;
  // The SOF0 frame header holds height and width as big-endian 16-bit numbers.
  const qsizetype Sof = HugeHeader.indexOf(QByteArray("\xFF\xC0", 2));
  // indexOf gives -1 when the marker is absent, and the writes below would then damage unrelated
  // bytes.
  ASSERT_GT(Sof, 0);
  // Height and width both become 0x7FF0 = 32752, over a billion pixels, while the picture data
  // remains that of 16 x 8.
  HugeHeader[Sof + 5] = char(0x7F);
  HugeHeader[Sof + 6] = char(0xF0);
  HugeHeader[Sof + 7] = char(0x7F);
  HugeHeader[Sof + 8] = char(0xF0);
  // The PNG is a sound picture, so it must be refused for its format alone; the last path is a
  // directory.
  const QString Paths[] = {
      Dir.filePath("Missing.jpg"),
      Write("Truncated.jpg", Data.left(Data.size() / 2)),
      Write("Empty.jpg", QByteArray()),
      Write("Text.jpg", "not a picture at all"),
      Dir.filePath("Picture.png"),
      Write("Huge.jpg", HugeHeader),
      Dir.path(),
  };
  for (const QString& Path : Paths) {
    TBitmap Bitmap(5, 4);
    Bitmap.SetPixel(1, 1, 0x123456);
    EXPECT_FALSE(Bitmap.LoadJpeg(Path)) << Path.toStdString();
    EXPECT_EQ(Bitmap.Width(), 5);
    EXPECT_EQ(Bitmap.Height(), 4);
    EXPECT_EQ(Bitmap.Pixel(1, 1), 0x123456u);
  }
}

} // namespace
