// TBitmap::LoadJpeg: JPEG pictures decoded by libjpeg straight into the bitmap's rows. The size
// is checked against the caller's bound before any pixel is decoded; every libjpeg warning (a
// cut-off file, a damaged data segment) counts as damage, so such a picture is refused rather
// than shown half grey.
#include "Graphics.h"

#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <new>

namespace {

constexpr qint64 MaxJpegFileBytes = qint64(256) * 1024 * 1024;
// A progressive picture runs every scan over all its coefficients: a file of thousands of tiny
// scans would take minutes. Real pictures have about ten.
constexpr int MaxScans = 500;

struct TErrorManager {
  jpeg_error_mgr Base; // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
};

[[noreturn]] void ErrorExit(j_common_ptr AInfo) {
  std::longjmp(reinterpret_cast<TErrorManager*>(AInfo->err)->Jump, 1);
}

void EmitMessage(j_common_ptr AInfo, int ALevel) {
  if (ALevel < 0) {
    ErrorExit(AInfo);
  }
}

void OutputMessage(j_common_ptr) {}

void LimitScans(j_common_ptr AInfo) {
  const auto* Info = reinterpret_cast<j_decompress_ptr>(AInfo);
  if (AInfo->is_decompressor && Info->input_scan_number > MaxScans) {
    ErrorExit(AInfo);
  }
}

// The reduction 1/ADenom (1, 2, 4 or 8) of libjpeg's scaled decoding that still covers the
// target area in both directions.
unsigned ScaleDenominator(JDIMENSION AWidth, JDIMENSION AHeight, const TJpegLimits& ALimits) {
  unsigned Denom = 1;
  if (ALimits.TargetWidth <= 0 || ALimits.TargetHeight <= 0) {
    return Denom;
  }
  for (unsigned Next = 2; Next <= 8; Next *= 2) {
    if ((AWidth + Next - 1) / Next < unsigned(ALimits.TargetWidth) ||
        (AHeight + Next - 1) / Next < unsigned(ALimits.TargetHeight)) {
      break;
    }
    Denom = Next;
  }
  return Denom;
}

// Adobe's CMYK as pictures store it (inverted), to colours with 0xFF in the top byte.
void CmykRowToPixels(const JSAMPLE* ARow, std::uint32_t* APixels, JDIMENSION AWidth) {
  for (JDIMENSION X = 0; X < AWidth; ++X, ARow += 4) {
    const unsigned K = ARow[3];
    const std::uint32_t R = ARow[0] * K / 255;
    const std::uint32_t G = ARow[1] * K / 255;
    const std::uint32_t B = ARow[2] * K / 255;
    APixels[X] = TBitmap::Stored(RGB(int(R), int(G), int(B)));
  }
}

struct TDecoder {
  jpeg_decompress_struct Info{};
  TErrorManager Error{};
  jpeg_progress_mgr Progress{};
};

// Everything libjpeg may leave by longjmp happens here, where no object needs destroying; the
// pixels belong to the caller's frame.
bool Decode(TDecoder& ADecoder, const QByteArray& AData, const TJpegLimits& ALimits,
            TPixelStore& APixels, int& AWidth, int& AHeight, int& AFullWidth, int& AFullHeight) {
  jpeg_decompress_struct& Info = ADecoder.Info;
  Info.err = jpeg_std_error(&ADecoder.Error.Base);
  ADecoder.Error.Base.error_exit = ErrorExit;
  ADecoder.Error.Base.emit_message = EmitMessage;
  ADecoder.Error.Base.output_message = OutputMessage;
  if (setjmp(ADecoder.Error.Jump) != 0) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  jpeg_CreateDecompress(&Info, JPEG_LIB_VERSION, sizeof(Info));
  ADecoder.Progress.progress_monitor = LimitScans;
  Info.progress = &ADecoder.Progress;
  jpeg_mem_src(&Info, reinterpret_cast<const unsigned char*>(AData.constData()),
               static_cast<unsigned long>(AData.size()));
  if (jpeg_read_header(&Info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  const std::int64_t Pixels = std::int64_t(Info.image_width) * Info.image_height;
  if (Info.image_width == 0 || Info.image_height == 0 ||
      Info.image_width > unsigned(TBitmap::MaxSide) ||
      Info.image_height > unsigned(TBitmap::MaxSide) ||
      Pixels > std::min(ALimits.MaxPixels, TBitmap::MaxPixels)) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  // Coefficients of a progressive picture (at most 4 components of 2 bytes) and the row buffers.
  Info.mem->max_memory_to_use = long(Pixels * 10 + 16 * 1024 * 1024);
  const bool Cmyk = Info.jpeg_color_space == JCS_CMYK || Info.jpeg_color_space == JCS_YCCK;
  // B, G, R, 0xFF in memory: the bitmap's own layout of 0xFFRRGGBB words.
  Info.out_color_space = Cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  if (Info.progressive_mode) {
    Info.scale_num = 1;
    Info.scale_denom = ScaleDenominator(Info.image_width, Info.image_height, ALimits);
  }
  jpeg_start_decompress(&Info);
  const JDIMENSION W = Info.output_width;
  const JDIMENSION H = Info.output_height;
  try {
    APixels.resize(std::size_t(W) * H);
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  JSAMPARRAY CmykRow =
      Cmyk ? Info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&Info), JPOOL_IMAGE, W * 4, 1)
           : nullptr;
  while (Info.output_scanline < H) {
    std::uint32_t* Row = APixels.data() + std::size_t(Info.output_scanline) * W;
    if (Cmyk) {
      jpeg_read_scanlines(&Info, CmykRow, 1);
      CmykRowToPixels(CmykRow[0], Row, W);
    } else {
      JSAMPROW Rows[1] = {reinterpret_cast<JSAMPROW>(Row)};
      jpeg_read_scanlines(&Info, Rows, 1);
    }
  }
  jpeg_finish_decompress(&Info);
  jpeg_destroy_decompress(&Info);
  AWidth = int(W);
  AHeight = int(H);
  AFullWidth = int(Info.image_width);
  AFullHeight = int(Info.image_height);
  return true;
}

// APixels, AWidth x AHeight, widened by nearest pixel to AFullWidth x AFullHeight; false when the
// memory for it cannot be had.
bool Widen(TPixelStore& APixels, int AWidth, int AHeight, int AFullWidth, int AFullHeight) {
  TPixelStore Full;
  try {
    Full.resize(std::size_t(AFullWidth) * std::size_t(AFullHeight));
  } catch (const std::bad_alloc&) {
    return false;
  }
  int Previous = -1;
  for (int Y = 0; Y < AFullHeight; ++Y) {
    std::uint32_t* Row = Full.data() + std::size_t(Y) * std::size_t(AFullWidth);
    const int SourceY = int(std::int64_t(Y) * AHeight / AFullHeight);
    if (SourceY == Previous) {
      std::copy_n(Row - AFullWidth, AFullWidth, Row);
      continue;
    }
    Previous = SourceY;
    const std::uint32_t* Source = APixels.data() + std::size_t(SourceY) * std::size_t(AWidth);
    for (int X = 0; X < AFullWidth; ++X) {
      Row[X] = Source[std::int64_t(X) * AWidth / AFullWidth];
    }
  }
  APixels.swap(Full);
  return true;
}

} // namespace

bool TBitmap::LoadJpeg(const QString& AFileName, const TJpegLimits& ALimits) {
  QFile File(AFileName);
  if (!File.open(QIODevice::ReadOnly) || File.size() > MaxJpegFileBytes) {
    return false;
  }
  const QByteArray Data = File.readAll();
  File.close();
  TDecoder Decoder;
  TPixelStore Pixels;
  int W = 0;
  int H = 0;
  int FullW = 0;
  int FullH = 0;
  if (!Decode(Decoder, Data, ALimits, Pixels, W, H, FullW, FullH)) {
    return false;
  }
  // A picture decoded reduced still gives the bitmap its own size: figures drawn after it compose
  // on a surface of the picture's size, whatever the area it was shown in.
  if ((W != FullW || H != FullH) && !Widen(Pixels, W, H, FullW, FullH)) {
    return false;
  }
  TakePixels(Pixels);
  FWidth = FullW;
  FHeight = FullH;
  return true;
}
