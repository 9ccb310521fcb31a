// Text drawing speed: a 43-glyph string at 11 pixels into a 32-bit surface, with the glyph
// cache warm and with every glyph rendered afresh. The cached benchmark reports how many
// times faster it is than uncached rendering measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "raster/Surface.h"
#include "text/DrawTextLayout.h"
#include "text/FontCache.h"
#include "text/TextRun.h"

using namespace vcl::text;

namespace {

constexpr const char* kPangram = "The quick brown fox jumps over the lazy dog";  // 43 glyphs
constexpr vcl::raster::Pixel kInk = 0xFF000000;

struct Canvas {
  Canvas() { vcl::raster::Allocate(Surface, 320, 24, 32); }
  vcl::raster::Surface Surface;
  Rect Clip{0, 0, 320, 24};
};

FontHandle DefaultFont() { return FontCache::Shared().Get(FontRequest{}); }

void DrawUncached(Canvas& canvas, const Font& font) {
  font.Face().ClearCache();
  DrawTextRun(canvas.Surface, font, 2, 2, kPangram, kInk, canvas.Clip);
}

void BM_TextRunUncached(benchmark::State& state) {
  Canvas canvas;
  const FontHandle font = DefaultFont();
  for (auto _ : state) {
    DrawUncached(canvas, *font);
    benchmark::DoNotOptimize(canvas.Surface.Data.data());
  }
  state.counters["glyphs/s"] = benchmark::Counter(43.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_TextRunCached(benchmark::State& state) {
  Canvas canvas;
  const FontHandle font = DefaultFont();
  constexpr int kBaselineRuns = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBaselineRuns; ++i) DrawUncached(canvas, *font);
  const double uncached = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kBaselineRuns;

  DrawTextRun(canvas.Surface, *font, 2, 2, kPangram, kInk, canvas.Clip);  // warm the cache
  const auto loopStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    DrawTextRun(canvas.Surface, *font, 2, 2, kPangram, kInk, canvas.Clip);
    benchmark::DoNotOptimize(canvas.Surface.Data.data());
  }
  const double cached =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count() / double(state.iterations());
  state.counters["glyphs/s"] = benchmark::Counter(43.0 * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["uncached_over_cached"] = uncached / cached;
}

// A button caption as the components draw it: layout and render, centred on one line.
void BM_DrawTextCentredCaption(benchmark::State& state) {
  Canvas canvas;
  const FontHandle font = DefaultFont();
  for (auto _ : state) {
    const TextLayout layout = LayoutDrawText(*font, "&Apply changes", canvas.Clip, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RenderLayout(canvas.Surface, *font, layout, kInk, canvas.Clip);
    benchmark::DoNotOptimize(canvas.Surface.Data.data());
  }
}

}  // namespace

BENCHMARK(BM_TextRunUncached);
BENCHMARK(BM_TextRunCached);
BENCHMARK(BM_DrawTextCentredCaption);
