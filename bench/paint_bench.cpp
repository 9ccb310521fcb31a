// Painting a flat glyph button on the headless desktop, each against its reference in the same run:
// its Paint against FillRect + DrawText of its caption (counter paint_vs_fill_text, target <= 1.5),
// its Repaint against its Paint (repaint_vs_paint, target <= 2), and ImageList_DrawEx of a 16 x 16
// masked glyph against memcpy of the glyph's bytes (speed_vs_memcpy, target >= 0.25).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "PairedTiming.h"
#include "backend/headless/HeadlessDesktop.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/Windows.h"
#include "vogButton.h"

using namespace vcl;

namespace {

// A 16 x 16 glyph whose bottom-left colour (the automatic transparent one) covers a quarter of it.
std::unique_ptr<TBitmap> Glyph() {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(TPixelFormat::pf32bit);
  b->SetSize(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) b->Canvas()->SetPixel(x, y, (x + y) % 4 == 0 ? clOlive : TColor(x * 16 | (y * 16) << 8 | 80 << 16));
  b->Canvas()->SetPixel(0, 15, clOlive);
  return b;
}

class ExposedButton : public vog::TvogButton {
 public:
  using vog::TvogButton::TvogButton;
  using vog::TvogButton::Paint;
};

// A 1024 x 768 form on a fresh headless desktop with one flat glyph button of 75 x 25.
struct ButtonOnForm {
  ButtonOnForm() {
    backend::ReplaceDesktop(std::make_unique<backend::HeadlessDesktop>());
    Screen->DisplaysChanged();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 1024, 768);
    Form->Show();
    Button = new ExposedButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(100, 100, 75, 25);
    Button->SetFlatState(vog::TFlatState::fsFlat);
    Button->SetCaption("Open");
    auto glyph = Glyph();
    Button->SetGlyph(glyph.get());
    Application->ProcessMessages();
  }
  ~ButtonOnForm() {
    Form->Free();
    Application->ProcessMessages();
  }
  TForm* Form = nullptr;
  ExposedButton* Button = nullptr;
};

void BM_ButtonPaint(benchmark::State& state) {
  ButtonOnForm f;
  TCanvas* canvas = f.Button->Canvas();
  bench::RunPaired(
      state, [&] { f.Button->Paint(); },
      [&] {
        canvas->Brush()->SetColor(clBtnFace);
        TRect r = f.Button->ClientRect();
        canvas->FillRect(r);
        DrawText(canvas->Handle(), "Open", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      },
      "paint_vs_fill_text", false);
}

void BM_ButtonRepaint(benchmark::State& state) {
  ButtonOnForm f;
  bench::RunPaired(state, [&] { f.Button->Repaint(); }, [&] { f.Button->Paint(); }, "repaint_vs_paint", false);
}

void BM_ImageListDrawEx(benchmark::State& state) {
  auto glyph = Glyph();
  TImageList list(16, 16);
  list.AddMasked(glyph.get(), clDefault);
  auto target = std::make_unique<TBitmap>();
  target->SetPixelFormat(TPixelFormat::pf32bit);
  target->SetSize(64, 64);
  HDC dc = target->Canvas()->Handle();
  std::vector<uint8_t> from(16 * 16 * 4, 7), to(from.size());
  bench::RunPaired(
      state,
      [&] {
        ImageList_DrawEx(&list, 0, dc, 20, 20, 0, 0, clNone, clNone, ILD_TRANSPARENT);
        benchmark::ClobberMemory();
      },
      [&] {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
      },
      "speed_vs_memcpy", true);
}

}  // namespace

BENCHMARK(BM_ButtonPaint)->UseManualTime();
BENCHMARK(BM_ButtonRepaint)->UseManualTime();
BENCHMARK(BM_ImageListDrawEx)->UseManualTime();
