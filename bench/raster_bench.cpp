// Fills and blits over a whole 1024 x 1024 32-bit surface against memcpy of the same bytes, measured
// in the same run. Counter speed_vs_memcpy: memcpy time / operation time (target >= 0.25 for the solid
// fill and the copy).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "PairedTiming.h"
#include "raster/Raster.h"

using namespace vcl::raster;

namespace {

constexpr int kSize = 1024;

struct Surfaces {
  Surfaces() {
    Allocate(Source, kSize, kSize, 32);
    Allocate(Target, kSize, kSize, 32);
    Allocate(Pattern, 8, 8, 32);
    std::mt19937 rng(1);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) Source.Row32(y)[x] = (rng() & 1) ? 0xFF008080u : rng();  // half key colour
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) Pattern.Row32(y)[x] = (x + y) % 2 ? 0xFFC0C0C0u : 0xFFFFFFFFu;
  }
  void Memcpy() {
    std::memcpy(Target.Data.data(), Source.Data.data(), Source.Data.size());
    benchmark::ClobberMemory();
  }
  Surface Source, Target, Pattern;
};

template <class Operation>
void AgainstMemcpy(benchmark::State& state, Operation&& operation) {
  Surfaces s;
  bench::RunPaired(
      state,
      [&] {
        operation(s);
        benchmark::ClobberMemory();
      },
      [&] { s.Memcpy(); }, "speed_vs_memcpy", true);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.Source.Data.size()));
}

void BM_FillSolid(benchmark::State& state) {
  AgainstMemcpy(state, [](Surfaces& s) { FillRect(s.Target, {0, 0, kSize, kSize}, 0xFF336699u); });
}

void BM_BlitSrcCopy(benchmark::State& state) {
  AgainstMemcpy(state, [](Surfaces& s) { BitBlt(s.Target, 0, 0, kSize, kSize, &s.Source, 0, 0, rop::SrcCopy, {}); });
}

void BM_FillPattern(benchmark::State& state) {
  AgainstMemcpy(state, [](Surfaces& s) {
    RasterContext context;
    context.Brush.Pattern = &s.Pattern;
    PatBlt(s.Target, {0, 0, kSize, kSize}, rop::PatCopy, context);
  });
}

void BM_BlitSrcInvert(benchmark::State& state) {
  AgainstMemcpy(state, [](Surfaces& s) { BitBlt(s.Target, 0, 0, kSize, kSize, &s.Source, 0, 0, rop::SrcInvert, {}); });
}

void BM_BlitGenericRop(benchmark::State& state) {  // an operation without a fast path: DPSoon
  AgainstMemcpy(state, [](Surfaces& s) {
    RasterContext context;
    context.Brush.Color = 0xFF808080u;
    BitBlt(s.Target, 0, 0, kSize, kSize, &s.Source, 0, 0, 0x00010289, context);
  });
}

void BM_CopyColorKeyedNoisy(benchmark::State& state) {
  AgainstMemcpy(state, [](Surfaces& s) { CopyColorKeyed(s.Target, 0, 0, kSize, kSize, s.Source, 0, 0, 0xFF008080u); });
}

void BM_BlendConstantAlpha(benchmark::State& state) {
  AgainstMemcpy(state, [](Surfaces& s) { BlendConstantAlpha(s.Target, 0, 0, kSize, kSize, s.Source, 0, 0, 160); });
}

}  // namespace

BENCHMARK(BM_FillSolid)->UseManualTime();
BENCHMARK(BM_BlitSrcCopy)->UseManualTime();
BENCHMARK(BM_FillPattern)->UseManualTime();
BENCHMARK(BM_BlitSrcInvert)->UseManualTime();
BENCHMARK(BM_BlitGenericRop)->UseManualTime();
BENCHMARK(BM_CopyColorKeyedNoisy)->UseManualTime();
BENCHMARK(BM_BlendConstantAlpha)->UseManualTime();
