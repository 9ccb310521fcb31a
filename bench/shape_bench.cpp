// Shaping a form to its image's picture through the entry point loading uses (the Solvane's
// CreateTransparentForm) until the window's region is banded, against a direct row scan of the same
// picture's bytes building the banded region with pixman, in the same run. Masks: noise (each pixel
// transparent at random) and a filled circle.
// Counters: shape_over_rowscan (target <= 2) and, shaping a picture twice as wide against the same
// picture, double_width_over_width (target <= 2.2).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PairedTiming.h"
#include "backend/headless/HeadlessDesktop.h"
#include "forms/WindowManager.h"
#include "vcl/Forms.h"
#include "vogImage.h"

using namespace vcl;

namespace {

constexpr int kHeight = 1024;
constexpr TColor kKey = clLime;

// Whether pixel (x, y) of a mask of the given width is opaque: 0 noise, 1 a circle filling most of it.
bool Opaque(int mask, int width, int x, int y, std::mt19937& rng) {
  if (mask == 0) return (rng() & 1) != 0;
  const int dx = x - width / 2, dy = y - kHeight / 2, r = kHeight * 2 / 5;
  return int64_t(dx) * dx * kHeight * kHeight / (int64_t(width) * width) + int64_t(dy) * dy < int64_t(r) * r;
}

// One headless desktop for every form of the run.
void UseHeadlessDesktop() {
  static const bool done = [] {
    backend::ReplaceDesktop(std::make_unique<backend::HeadlessDesktop>());
    Screen->DisplaysChanged();
    return true;
  }();
  (void)done;
}

// A form on the headless desktop holding one transparent-form image whose picture is the mask.
class ShapedForm {
 public:
  ShapedForm(int mask, int width) {
    UseHeadlessDesktop();
    FForm = new TForm(nullptr);
    FForm->SetBounds(0, 0, 640, 480);
    FForm->Show();
    FImage = new vog::TvogImage(FForm);
    FImage->SetParent(FForm);
    FImage->SetBounds(0, 0, width, kHeight);
    FImage->Solvane()->SetGraphicStyle(vog::TGraphicStyle::gsTransparentForm);
    TBitmap* bitmap = FImage->Picture()->Bitmap();
    bitmap->SetPixelFormat(TPixelFormat::pf32bit);
    bitmap->SetSize(width, kHeight);
    const raster::Pixel key = raster::RgbToPixel(uint32_t(ColorToRGB(kKey))), ink = raster::RgbToPixel(0x800000);
    std::mt19937 rng(1);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < width; ++x) bitmap->Surface().Row32(y)[x] = Opaque(mask, width, x, y, rng) ? ink : key;
    bitmap->Modified();
    const TPoint origin = FForm->ClientOrigin();
    FOffsetX = origin.X - FForm->Left();
    FOffsetY = origin.Y - FForm->Top();
  }
  ~ShapedForm() {
    FForm->Free();
    Application->ProcessMessages();
  }

  // Shapes the form and returns its banded region's rectangle count.
  size_t Shape() {
    FImage->Solvane()->CreateTransparentForm();
    return forms::TWindowManager::Instance().Find(FForm->Handle())->Shape->Rects().size();
  }
  const std::vector<raster::Rect>& ShapeRects() const {
    return forms::TWindowManager::Instance().Find(FForm->Handle())->Shape->Rects();
  }

  // The reference: each row's opaque runs straight from the picture's bytes, made a banded region by
  // pixman. Fills `boxes` with the region's rectangles when asked.
  size_t RowScan(std::vector<pixman_box32_t>* boxes = nullptr) {
    const raster::Surface& s = FImage->Picture()->Bitmap()->Surface();
    const raster::Pixel key = raster::RgbToPixel(uint32_t(ColorToRGB(kKey)));
    FRuns.clear();
    for (int y = 0; y < s.Height; ++y) {
      const raster::Pixel* row = s.Row32(y);
      for (int x = 0; x < s.Width;) {
        while (x < s.Width && row[x] == key) ++x;
        const int start = x;
        while (x < s.Width && row[x] != key) ++x;
        if (x > start) FRuns.push_back({FOffsetX + start, FOffsetY + y, FOffsetX + x, FOffsetY + y + 1});
      }
    }
    pixman_region32_t region;
    pixman_region32_init_rects(&region, FRuns.data(), int(FRuns.size()));
    int count = 0;
    const pixman_box32_t* rects = pixman_region32_rectangles(&region, &count);
    if (boxes) boxes->assign(rects, rects + count);
    pixman_region32_fini(&region);
    return size_t(count);
  }

  // Whether the shaped region equals pixman's, rectangle for rectangle.
  bool MatchesPixman() {
    Shape();
    std::vector<pixman_box32_t> boxes;
    RowScan(&boxes);
    const std::vector<raster::Rect>& rects = ShapeRects();
    if (rects.size() != boxes.size()) return false;
    for (size_t i = 0; i < rects.size(); ++i)
      if (rects[i].Left != boxes[i].x1 || rects[i].Top != boxes[i].y1 || rects[i].Right != boxes[i].x2 ||
          rects[i].Bottom != boxes[i].y2)
        return false;
    return true;
  }

 private:
  TForm* FForm = nullptr;
  vog::TvogImage* FImage = nullptr;
  int FOffsetX = 0, FOffsetY = 0;
  std::vector<pixman_box32_t> FRuns;
};

std::string Label(int mask, int width) {
  return std::string(mask == 0 ? "noise " : "circle ") + std::to_string(width) + " x " + std::to_string(kHeight);
}

void BM_ShapeAgainstRowScan(benchmark::State& state) {
  const int mask = int(state.range(0)), width = int(state.range(1));
  ShapedForm form(mask, width);
  if (!form.MatchesPixman()) state.SkipWithError("the shaped region differs from pixman's");
  bench::RunPaired(
      state, [&] { benchmark::DoNotOptimize(form.Shape()); }, [&] { benchmark::DoNotOptimize(form.RowScan()); },
      "shape_over_rowscan", false);
  state.SetLabel(Label(mask, width) + ", target <= 2");
}

void BM_ShapeDoubleWidth(benchmark::State& state) {
  const int mask = int(state.range(0));
  ShapedForm wide(mask, 2048);
  ShapedForm narrow(mask, 1024);
  bench::RunPaired(
      state, [&] { benchmark::DoNotOptimize(wide.Shape()); }, [&] { benchmark::DoNotOptimize(narrow.Shape()); },
      "double_width_over_width", false);
  state.SetLabel(Label(mask, 2048) + " against " + Label(mask, 1024) + ", target <= 2.2");
}

}  // namespace

BENCHMARK(BM_ShapeAgainstRowScan)
    ->Args({0, 1024})
    ->Args({1, 1024})
    ->Args({0, 2048})
    ->Args({1, 2048})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeDoubleWidth)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
