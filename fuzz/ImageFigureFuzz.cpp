// libFuzzer target: any bytes as the picture of an image figure. The figure either shows a
// picture of at most four screens' pixels, or reports "Cannot open file" and ends; nothing
// crashes, hangs or leaks, and the drawing surface is freed with the visualization.
#include "FuzzSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawImage.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeFuzzWorld();
  // The drawing surface is made and freed for every input: a small screen keeps that cheap and
  // still lets pictures of many blocks through the bound.
  FuzzWorld->Fake.Desktop.ScreenSize = {160, 120};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  TFuzzInputScope Scope;
  const QString Path = FuzzWorld->WriteInput(QStringLiteral("Picture.jpg"), AData, ASize);
  AllocScreenBitmap(true);
  {
    auto Figure = std::make_unique<TDrawImage>();
    Figure->SetCoord(-20, 10, 500, 300);
    Figure->SetProperties(Path, 1000, true);
    Figure->StartAnimation(30);
    const auto& Shown = FuzzWorld->Fake.Dialogs.Shown;
    if (Figure->Active) {
      const TPoint Screen = FuzzWorld->Fake.Desktop.ScreenSize;
      if (!Shown.empty() || std::int64_t(ScreenBitmap->Width()) * ScreenBitmap->Height() >
                                4 * std::int64_t(Screen.X) * Screen.Y) {
        std::abort();
      }
      Figure->TmDrawTimer();
    } else if (Shown.size() != 1 || Shown[0].Text != "Cannot open file: " + Path) {
      std::abort();
    }
  }
  AllocScreenBitmap(false);
  return 0;
}
