#include "ScreenBitmap.h"

#include "platform/Platform.h"

#include <algorithm>
#include <vector>

TBitmap* ScreenBitmap = nullptr;

namespace {

// Page-aligned memory of the process, where the screens service has none of its own.
class TOwnPixels : public TPixelMemory {
public:
  explicit TOwnPixels(std::size_t ABytes) : FPixels((ABytes + 3) / 4) {}
  std::uint32_t* Pixels() override { return FPixels.data(); }
  std::size_t Bytes() const override { return FPixels.size() * 4; }

private:
  TPixelStore FPixels;
};

// Blocks given back while a visualization runs; two are in use at most (ScreenBitmap and the
// surface of the figure showing), so two are kept.
constexpr std::size_t KeptBlocks = 2;
bool Keeping = false;
// Never destroyed, so that a bitmap let go of late at exit still finds it.
std::vector<std::unique_ptr<TPixelMemory>>& Kept() {
  static auto* Blocks = new std::vector<std::unique_ptr<TPixelMemory>>;
  return *Blocks;
}

// A kept block, lent to one bitmap; it goes back to the kept ones when the bitmap lets it go.
class TLentPixels : public TPixelMemory {
public:
  explicit TLentPixels(std::unique_ptr<TPixelMemory> ABlock) : FBlock(std::move(ABlock)) {}
  ~TLentPixels() override {
    if (Keeping && Kept().size() < KeptBlocks) {
      Kept().push_back(std::move(FBlock));
    }
  }
  std::uint32_t* Pixels() override { return FBlock->Pixels(); }
  std::size_t Bytes() const override { return FBlock->Bytes(); }

private:
  std::unique_ptr<TPixelMemory> FBlock;
};

} // namespace

std::unique_ptr<TPixelMemory> ShownPixels(std::size_t ABytes) {
  auto& Blocks = Kept();
  // The smallest kept block that is large enough.
  auto Best = Blocks.end();
  for (auto It = Blocks.begin(); It != Blocks.end(); ++It) {
    if ((*It)->Bytes() >= ABytes && (Best == Blocks.end() || (*It)->Bytes() < (*Best)->Bytes())) {
      Best = It;
    }
  }
  std::unique_ptr<TPixelMemory> Block;
  if (Best != Blocks.end()) {
    Block = std::move(*Best);
    Blocks.erase(Best);
  } else {
    Block = Platform().Screens->ShownPixels(ABytes);
    if (!Block) {
      Block = std::make_unique<TOwnPixels>(ABytes);
    }
  }
  return std::make_unique<TLentPixels>(std::move(Block));
}

void AllocScreenBitmap(bool ACreate) {
  delete ScreenBitmap;
  ScreenBitmap = nullptr;
  Keeping = ACreate;
  if (!ACreate) {
    Kept().clear();
    return;
  }
  ScreenBitmap = new TBitmap;
  ScreenBitmap->SetPixelSource(ShownPixels);
  ScreenBitmap->SetSize(Platform().Desktop->ScreenWidth(), Platform().Desktop->ScreenHeight());
}

void ResetBitmapTools() {
  if (ScreenBitmap == nullptr) {
    return;
  }
  TCanvas& Canvas = ScreenBitmap->Canvas();
  Canvas.Brush.Color = 0xFFFFFF;
  Canvas.Pen = TPen{0x000000, 1, TPenStyle::Solid};
}
