// The dial's rotation of a 1024 x 1024 24-bit picture, each timed against its reference in the same run:
// - at 37 degrees against pixman's nearest-neighbour rotation of the same picture in 24 bits
//   (counter pixman24_over_dial, target >= 2) and of a 32-bit copy (pixman32_over_dial, target >= 1),
//   for the kernel the processor gets, the scalar kernel alone (target >= 2 against 24 bits) and the whole
//   RotateBitmap of a dial image;
// - at 0 and 180 degrees against memcpy of the picture's bytes (memcpy_over_dial, target >= 0.5), at 90 and
//   270 degrees likewise (target >= 0.25), for each tier of right-angle code the processor has.
// Each benchmark also shows its target as the counter `target` and the rate in Mpix/s.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "PairedTiming.h"
#include "vcl/Graphics.h"
#include "vogDialRotation.h"
#include "vogImage.h"

using namespace vog;

namespace {

constexpr int kSize = 1024;
constexpr int kStride24 = kSize * 3;

struct Pictures {
  Pictures() : Source24(size_t(kStride24) * kSize), Target24(Source24.size()), Source32(size_t(kSize) * kSize),
               Target32(Source32.size()) {
    std::mt19937 rng(1);
    for (size_t i = 0; i < Source32.size(); ++i) {
      const uint32_t pixel = rng() | 0xFF000000u;
      Source32[i] = pixel;
      std::memcpy(&Source24[3 * i], &pixel, 3);
    }
    Dial.Source = Source24.data();
    Dial.Target = Target24.data();
    Dial.Stride = kStride24;
    Dial.Width = kSize;
    Dial.Height = kSize;
  }
  std::vector<uint8_t> Source24, Target24;
  std::vector<uint32_t> Source32, Target32;
  TDialPixels Dial;
};

Pictures& Shared() {
  static Pictures pictures;
  return pictures;
}

// pixman's nearest-neighbour rotation by the same angle about the picture's centre, destination to source.
class PixmanRotation {
 public:
  PixmanRotation(pixman_format_code_t format, void* source, void* target, int stride, int angle) {
    Source = pixman_image_create_bits(format, kSize, kSize, static_cast<uint32_t*>(source), stride);
    Target = pixman_image_create_bits(format, kSize, kSize, static_cast<uint32_t*>(target), stride);
    const double theta = -angle * std::numbers::pi / 180;
    const double c = std::cos(theta), s = std::sin(theta), centre = kSize / 2.0;
    pixman_f_transform_t f = {{{c, -s, centre - c * centre + s * centre},
                               {s, c, centre - s * centre - c * centre},
                               {0, 0, 1}}};
    pixman_transform_t transform;
    pixman_transform_from_pixman_f_transform(&transform, &f);
    pixman_image_set_transform(Source, &transform);
    pixman_image_set_filter(Source, PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  ~PixmanRotation() {
    pixman_image_unref(Source);
    pixman_image_unref(Target);
  }
  void Run() {
    pixman_image_composite32(PIXMAN_OP_SRC, Source, nullptr, Target, 0, 0, 0, 0, 0, 0, kSize, kSize);
    benchmark::ClobberMemory();
  }

 private:
  pixman_image_t* Source;
  pixman_image_t* Target;
};

void Report(benchmark::State& state, double target) {
  state.counters["target"] = target;
  state.counters["Mpix/s"] =
      benchmark::Counter(double(kSize) * kSize / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void Rotate(int angle, TDialKernel kernel) {
  RotateDialPixels(Shared().Dial, angle, kernel);
  benchmark::ClobberMemory();
}

// range(0): 0 the kernel chosen for the processor, 1 the scalar kernel.
void BM_DialAgainstPixman24(benchmark::State& state) {
  Pictures& p = Shared();
  PixmanRotation pixman(PIXMAN_r8g8b8, p.Source24.data(), p.Target24.data(), kStride24, 37);
  const TDialKernel kernel = state.range(0) ? TDialKernel::dkScalar : TDialKernel::dkAutomatic;
  bench::RunPaired(state, [&] { Rotate(37, kernel); }, [&] { pixman.Run(); }, "pixman24_over_dial", true);
  state.SetLabel(state.range(0) || !DialKernelAvailable(TDialKernel::dkVector) ? "scalar kernel" : "vector kernel");
  Report(state, 2);
}

void BM_DialAgainstPixman32(benchmark::State& state) {
  Pictures& p = Shared();
  PixmanRotation pixman(PIXMAN_a8r8g8b8, p.Source32.data(), p.Target32.data(), kSize * 4, 37);
  bench::RunPaired(state, [&] { Rotate(37, TDialKernel::dkAutomatic); }, [&] { pixman.Run(); }, "pixman32_over_dial",
                   true);
  Report(state, 1);
}

// The whole render of a dial image: what a position change costs.
void BM_RotateBitmapAgainstPixman24(benchmark::State& state) {
  Pictures& p = Shared();
  PixmanRotation pixman(PIXMAN_r8g8b8, p.Source24.data(), p.Target24.data(), kStride24, 37);
  TvogImage* image = new TvogImage(nullptr);
  TvogSolvane* solvane = image->Solvane();
  solvane->SetGraphicStyle(TGraphicStyle::gsDial);
  vcl::TBitmap* original = solvane->Dial()->GetOriginal();
  original->SetPixelFormat(vcl::TPixelFormat::pf24bit);
  original->SetSize(kSize, kSize);
  for (int y = 0; y < kSize; ++y) std::memcpy(original->ScanLine(y), &p.Source24[size_t(y) * kStride24], kStride24);
  bench::RunPaired(state, [&] { solvane->RotateBitmap(37); }, [&] { pixman.Run(); }, "pixman24_over_dial", true);
  vcl::Free(image);
  Report(state, 2);
}

const char* TierName(TDialKernel tier) {
  switch (tier) {
    case TDialKernel::dkScalar: return "scalar";
    case TDialKernel::dkVector: return "AVX2";
    case TDialKernel::dkPermutes: return "AVX-512 VBMI";
    case TDialKernel::dkAutomatic: break;
  }
  return "automatic";
}

// range(0): the angle; range(1): the tier (1 scalar, 2 AVX2, 3 AVX-512 VBMI), skipped where the
// processor lacks it.
void BM_DialRightAngleAgainstMemcpy(benchmark::State& state) {
  Pictures& p = Shared();
  const int angle = int(state.range(0));
  const TDialKernel tier = TDialKernel(state.range(1));
  if (!DialKernelAvailable(tier)) {
    state.SkipWithError("the processor lacks this tier");
    return;
  }
  bench::RunPaired(
      state, [&] { Rotate(angle, tier); },
      [&] {
        std::memcpy(p.Target24.data(), p.Source24.data(), p.Source24.size());
        benchmark::ClobberMemory();
      },
      "memcpy_over_dial", true);
  state.SetLabel(TierName(tier));
  Report(state, angle % 180 == 0 ? 0.5 : 0.25);
}

}  // namespace

BENCHMARK(BM_DialAgainstPixman24)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DialAgainstPixman32)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateBitmapAgainstPixman24)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DialRightAngleAgainstMemcpy)
    ->ArgsProduct({{0, 90, 180, 270}, {1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
