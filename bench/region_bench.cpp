// Region building from a 1024 x 1024 mask, one rectangle per vertical run, as window shapes are made:
// unioned one rectangle at a time, built from the whole list at once, and by pixman from the same list.
// Counters: incremental_over_oneshot (target <= 3) and pixman_over_oneshot (target >= 1); the time shown
// is that of the first operation named.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <random>
#include <vector>

#include "PairedTiming.h"
#include "raster/Region.h"

using vcl::raster::Rect;
using vcl::raster::Region;
using vcl::raster::RegionOp;

namespace {

constexpr int kSize = 1024;

// Column runs of a mask, column by column, top to bottom.
std::vector<Rect> ColumnRuns(const std::vector<bool>& mask) {
  std::vector<Rect> runs;
  for (int x = 0; x < kSize; ++x) {
    int start = -1;
    for (int y = 0; y <= kSize; ++y) {
      bool set = y < kSize && mask[size_t(y) * kSize + x];
      if (set && start < 0) start = y;
      if (!set && start >= 0) {
        runs.push_back({x, start, x + 1, y});
        start = -1;
      }
    }
  }
  return runs;
}

const std::vector<Rect>& Circle() {
  static const std::vector<Rect> runs = [] {
    std::vector<bool> mask(size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const int dx = x - 512, dy = y - 512;
        mask[size_t(y) * kSize + x] = dx * dx + dy * dy < 400 * 400;
      }
    return ColumnRuns(mask);
  }();
  return runs;
}

const std::vector<Rect>& Noise() {
  static const std::vector<Rect> runs = [] {
    std::mt19937 rng(1);
    std::vector<bool> mask(size_t(kSize) * kSize);
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = rng() & 1;
    return ColumnRuns(mask);
  }();
  return runs;
}

const std::vector<Rect>& Runs(int which) { return which == 0 ? Circle() : Noise(); }

size_t BuildIncrementally(const std::vector<Rect>& runs) {
  Region region;
  for (const Rect& r : runs) region.Combine(region, Region(r), RegionOp::Or);
  return region.Rects().size();
}

size_t BuildAtOnce(const std::vector<Rect>& runs) { return Region::FromRects(runs).Rects().size(); }

size_t BuildWithPixman(const std::vector<pixman_box32_t>& boxes) {
  pixman_region32_t region;
  pixman_region32_init_rects(&region, boxes.data(), int(boxes.size()));
  int count = 0;
  pixman_region32_rectangles(&region, &count);
  pixman_region32_fini(&region);
  return size_t(count);
}

std::vector<pixman_box32_t> Boxes(const std::vector<Rect>& runs) {
  std::vector<pixman_box32_t> boxes;
  for (const Rect& r : runs) boxes.push_back({r.Left, r.Top, r.Right, r.Bottom});
  return boxes;
}

void SetLabel(benchmark::State& state) {
  const std::vector<Rect>& runs = Runs(int(state.range(0)));
  state.SetLabel(std::string(state.range(0) == 0 ? "circle, " : "noise, ") + std::to_string(runs.size()) + " runs");
}

void BM_RegionIncremental(benchmark::State& state) {
  const std::vector<Rect>& runs = Runs(int(state.range(0)));
  bench::RunPaired(
      state, [&] { benchmark::DoNotOptimize(BuildIncrementally(runs)); },
      [&] { benchmark::DoNotOptimize(BuildAtOnce(runs)); }, "incremental_over_oneshot", false);
  SetLabel(state);
}

void BM_RegionOneShot(benchmark::State& state) {
  const std::vector<Rect>& runs = Runs(int(state.range(0)));
  const std::vector<pixman_box32_t> boxes = Boxes(runs);
  if (BuildAtOnce(runs) != BuildWithPixman(boxes)) state.SkipWithError("rectangle counts differ from pixman");
  bench::RunPaired(
      state, [&] { benchmark::DoNotOptimize(BuildAtOnce(runs)); },
      [&] { benchmark::DoNotOptimize(BuildWithPixman(boxes)); }, "pixman_over_oneshot", true);
  SetLabel(state);
}

// pixman alone, for the absolute figure.
void BM_RegionPixman(benchmark::State& state) {
  const std::vector<pixman_box32_t> boxes = Boxes(Runs(int(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(BuildWithPixman(boxes));
  SetLabel(state);
}

}  // namespace

BENCHMARK(BM_RegionIncremental)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionOneShot)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionPixman)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
