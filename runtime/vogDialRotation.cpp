// The dial's rotation. Every path computes the same source pixel as the per-pixel formula:
// - right angles (sine and cosine 0 and ±1 within rounding reach of every coordinate) map rows
//   onto rows or columns onto rows linearly, so they are copies of rows, reversed rows or tiles;
// - other angles keep u c and u s of every target column in tables, so that each pixel costs
//   one subtraction, one addition and two roundings of the very doubles the formula rounds.
//   Along a row the source column and row are monotonic in x, so the pixels with a source form
//   one run: the run is copied without bounds tests, the pixels on either side are filled.
// This file is compiled with -ffp-contract=off: a fused multiply-add would change a rounding.

#include "vogDialRotation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VOG_DIAL_X86 1
#endif

namespace vog {

namespace {

struct TTurn {
  double Sin = 0;
  double Cos = 0;
};

TTurn TurnOf(int32_t angle) {
  const long double theta = -(long double)angle * std::numbers::pi_v<long double> / 180.0f;
  return {double(std::sin(theta)), double(std::cos(theta))};
}

// The nearest integer, halves to even, as nearbyint rounds in the default mode.
inline int Nearest(double q) {
#ifdef VOG_DIAL_X86
  return _mm_cvtsd_si32(_mm_set_sd(q));
#else
  return int(std::nearbyint(q));
#endif
}

// The source index of a rounded doubled coordinate n: (n - 1) div 2 + centre, div truncating.
inline int SourceIndex(int n, int centre) { return (n - 1) / 2 + centre; }

// The doubled coordinate of pixel i about the centre.
inline int Doubled(int i, int centre) { return 2 * (i - centre) + 1; }

void FillPixels(uint8_t* out, int count, const uint8_t fill[3]) {
  for (int i = 0; i < count; ++i) std::memcpy(out + 3 * i, fill, 3);
}

struct TFrame {
  const TDialPixels& P;
  int Cx, Cy, MaxX, MaxY;
  explicit TFrame(const TDialPixels& p) : P(p), Cx(p.Width / 2), Cy(p.Height / 2), MaxX(p.Width - 1), MaxY(p.Height - 1) {}
  uint8_t* TargetRow(int y) const { return P.Target + y * P.Stride; }
  const uint8_t* SourceRow(int y) const { return P.Source + y * P.Stride; }
};

// ---------------------------------------------------------------------------------------
// Right angles

// A source index First + Step × t (Step ±1) of target index t: the run of t in [0, count)
// whose source lies in [0, max].
struct TLinear {
  int First, Step;
  int At(int t) const { return First + Step * t; }
  std::pair<int, int> Run(int count, int max) const {
    int lo = Step > 0 ? -First : First - max;
    int hi = Step > 0 ? max - First : First;
    return {std::max(lo, 0), std::min(hi, count - 1)};
  }
};

#ifdef VOG_DIAL_X86
// Shuffle masks that reverse the order of 16 pixels of 3 bytes: output vector j takes from
// input vector v the bytes Masks[j][v] (0x80: none).
struct TReverseMasks {
  alignas(16) uint8_t Masks[3][3][16] = {};
};

constexpr TReverseMasks MakeReverseMasks() {
  TReverseMasks m;
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 16; ++k) {
      const int outByte = 16 * j + k;
      const int from = 3 * (15 - outByte / 3) + outByte % 3;
      for (int v = 0; v < 3; ++v) m.Masks[j][v][k] = uint8_t(from / 16 == v ? from % 16 : 0x80);
    }
  return m;
}

// Target pixels xa, xa + 1, ... of a half-turned row, 16 at a time: returns the first not done.
__attribute__((target("ssse3"))) int ReverseBlocksSsse3(uint8_t* out, const uint8_t* in, const TLinear& cols, int xa,
                                                          int xb) {
  static constexpr TReverseMasks reverse = MakeReverseMasks();
  auto mask = [](const uint8_t* bytes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes)); };
  int x = xa;
  for (; x + 15 <= xb; x += 16) {
    const uint8_t* from = in + 3 * cols.At(x + 15);  // the lowest of the 16 source pixels
    const __m128i a[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32))};
    for (int j = 0; j < 3; ++j) {
      const __m128i o = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a[0], mask(reverse.Masks[j][0])),
                                                  _mm_shuffle_epi8(a[1], mask(reverse.Masks[j][1]))),
                                     _mm_shuffle_epi8(a[2], mask(reverse.Masks[j][2])));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x + 16 * j), o);
    }
  }
  return x;
}
#endif

int ReverseBlocks(uint8_t* out, const uint8_t* in, const TLinear& cols, int xa, int xb) {
#ifdef VOG_DIAL_X86
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) return ReverseBlocksSsse3(out, in, cols, xa, xb);
#else
  (void)out;
  (void)in;
  (void)cols;
  (void)xb;
#endif
  return xa;
}

// Whole-turn and half-turn: target row y copies source row sy(y), forwards or reversed.
void CopyRows(const TFrame& f, int cosine) {
  const TLinear rows{SourceIndex(cosine * Doubled(0, f.Cy), f.Cy), cosine};
  const TLinear cols{SourceIndex(cosine * Doubled(0, f.Cx), f.Cx), cosine};
  const auto [xa, xb] = cols.Run(f.P.Width, f.MaxX);
  for (int y = 0; y <= f.MaxY; ++y) {
    uint8_t* out = f.TargetRow(y);
    const int sy = rows.At(y);
    if (sy < 0 || sy > f.MaxY || xa > xb) {
      FillPixels(out, f.P.Width, f.P.Fill);
      continue;
    }
    FillPixels(out, xa, f.P.Fill);
    const uint8_t* in = f.SourceRow(sy);
    if (cosine > 0) {
      std::memcpy(out + 3 * xa, in + 3 * cols.At(xa), size_t(3) * (xb - xa + 1));
    } else {
      int x = ReverseBlocks(out, in, cols, xa, xb);
      for (const uint8_t* from = in + 3 * cols.At(x); x <= xb; ++x, from -= 3) std::memcpy(out + 3 * x, from, 3);
    }
    FillPixels(out + 3 * (xb + 1), f.MaxX - xb, f.P.Fill);
  }
}

#ifdef VOG_DIAL_X86
// A 4 x 4 block of a quarter turn: from[i] points at the lowest of the four source pixels of
// target column i (16 bytes readable), out[j] at target row j's first pixel. The pixels are
// widened to 4 bytes, transposed as 32-bit lanes and packed back to 3 bytes; with `reversed`
// the source pixels run against the target rows.
__attribute__((target("ssse3"))) void TransposeBlockSsse3(const uint8_t* const from[4], uint8_t* const out[4],
                                                            bool reversed) {
  const __m128i widen = reversed ? _mm_setr_epi8(9, 10, 11, -1, 6, 7, 8, -1, 3, 4, 5, -1, 0, 1, 2, -1)
                                 : _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  __m128i a[4];
  for (int i = 0; i < 4; ++i)
    a[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from[i])), widen);
  const __m128i t0 = _mm_unpacklo_epi32(a[0], a[1]), t1 = _mm_unpacklo_epi32(a[2], a[3]);
  const __m128i t2 = _mm_unpackhi_epi32(a[0], a[1]), t3 = _mm_unpackhi_epi32(a[2], a[3]);
  const __m128i rows[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3),
                           _mm_unpackhi_epi64(t2, t3)};
  for (int j = 0; j < 4; ++j) {
    const __m128i packed = _mm_shuffle_epi8(rows[j], pack);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out[j]), packed);
    const uint32_t last = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(packed, 8)));
    std::memcpy(out[j] + 8, &last, 4);
  }
}
#endif

// Quarter turns: target row y reads source column sx(y), target column x source row sy(x).
class TQuarterTurn {
 public:
  TQuarterTurn(const TFrame& f, int sine)
      : F(f), ColOfRow{SourceIndex(-sine * Doubled(0, f.Cy), f.Cx), -sine},
        RowOfCol{SourceIndex(sine * Doubled(0, f.Cx), f.Cy), sine},
        End(f.SourceRow(f.P.Stride > 0 ? f.MaxY : 0) + 3 * f.MaxX + 3) {}

  void Run() const {
    const auto [ya, yb] = ColOfRow.Run(F.P.Height, F.MaxX);
    const auto [xa, xb] = RowOfCol.Run(F.P.Width, F.MaxY);
    for (int y = 0; y <= F.MaxY; ++y) {
      uint8_t* out = F.TargetRow(y);
      if (y < ya || y > yb || xa > xb) {
        FillPixels(out, F.P.Width, F.P.Fill);
        continue;
      }
      FillPixels(out, xa, F.P.Fill);
      FillPixels(out + 3 * (xb + 1), F.MaxX - xb, F.P.Fill);
    }
    if (ya > yb || xa > xb) return;
    // Square tiles keep the source rows read and the target rows written in the first-level cache.
    constexpr int kTile = 32;
    for (int y0 = ya; y0 <= yb; y0 += kTile)
      for (int x0 = xa; x0 <= xb; x0 += kTile) Tile(x0, std::min(x0 + kTile - 1, xb), y0, std::min(y0 + kTile - 1, yb));
  }

 private:
  const TFrame& F;
  const TLinear ColOfRow, RowOfCol;
  const uint8_t* const End;  // just past the source's highest pixel

  const uint8_t* From(int x, int y) const { return F.SourceRow(RowOfCol.At(x)) + 3 * ColOfRow.At(y); }

  // Target columns x0..x1 of rows y0..y1: blocks of 4 x 4 where the processor has byte
  // shuffles, the rest pixel by pixel.
  void Tile(int x0, int x1, int y0, int y1) const {
    int y = y0;
#ifdef VOG_DIAL_X86
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
      const bool reversed = ColOfRow.Step < 0;
      for (; y + 3 <= y1; y += 4) {
        uint8_t* const out[4] = {F.TargetRow(y), F.TargetRow(y + 1), F.TargetRow(y + 2), F.TargetRow(y + 3)};
        const int low = reversed ? y + 3 : y;  // the target row of the lowest source column
        int x = x0;
        for (; x + 3 <= x1; x += 4) {
          const uint8_t* const from[4] = {From(x, low), From(x + 1, low), From(x + 2, low), From(x + 3, low)};
          if (std::max(std::max(from[0], from[1]), std::max(from[2], from[3])) + 16 > End) break;
          uint8_t* const at[4] = {out[0] + 3 * x, out[1] + 3 * x, out[2] + 3 * x, out[3] + 3 * x};
          TransposeBlockSsse3(from, at, reversed);
        }
        Pixels(x, x1, y, y + 3);
      }
    }
#endif
    Pixels(x0, x1, y, y1);
  }

  // All but a row's last pixel move as 4-byte words (the next pixel overwrites the fourth
  // byte), except where a word would read past the source's highest pixel.
  void Pixels(int x0, int x1, int y0, int y1) const {
    if (x0 > x1) return;
    const std::ptrdiff_t down = RowOfCol.Step * F.P.Stride;
    for (int y = y0; y <= y1; ++y) {
      const uint8_t* from = From(x0, y);
      uint8_t* to = F.TargetRow(y) + 3 * x0;
      for (int x = x0; x < x1; ++x, from += down, to += 3) {
        if (from + 4 > End) [[unlikely]] {
          std::memcpy(to, from, 3);
          continue;
        }
        uint32_t word;
        std::memcpy(&word, from, 4);
        std::memcpy(to, &word, 4);
      }
      std::memcpy(to, from, 3);
    }
  }
};

// sin and cos as 0 and ±1 when they are that close for every coordinate of the picture: each
// rounded coordinate is then the exact integer one.
bool RightAngle(const TTurn& turn, int width, int height, int& cosine, int& sine) {
  cosine = int(std::lround(turn.Cos));
  sine = int(std::lround(turn.Sin));
  if (std::abs(cosine) + std::abs(sine) != 1) return false;
  const double reach = 2.0 * std::max(width, height) + 2;
  return (std::fabs(turn.Cos - cosine) + std::fabs(turn.Sin - sine)) * reach < 0.25;
}

// ---------------------------------------------------------------------------------------
// Other angles

// One target row's run of pixels that all have a source.
struct TRun {
  const double* UCos;  // u c of the run's columns
  const double* USin;  // u s
  double VSin, VCos;   // v s and v c of the row
  int Count;
  uint8_t* Out;
  const uint8_t* Source;
  std::ptrdiff_t Stride;
  int Cx, Cy;
  std::ptrdiff_t Tail;  // offset of the pixel at the source's highest address, which a 4-byte read overruns
};

// Each pixel but the last moves as one 4-byte word, whose fourth byte the next pixel
// overwrites; the source's highest pixel and the run's last move as 3 bytes. The run's fields
// are read into locals once: the stores through bytes could otherwise alias them.
inline void CopyScalar(const TRun& r, int from) {
  if (from >= r.Count) return;
  const double* const uCos = r.UCos;
  const double* const uSin = r.USin;
  const double vSin = r.VSin, vCos = r.VCos;
  const uint8_t* const source = r.Source;
  uint8_t* const out = r.Out;
  const std::ptrdiff_t stride = r.Stride, tail = r.Tail;
  const int cx = r.Cx, cy = r.Cy, last = r.Count - 1;
  auto offsetOf = [&](int i) {
    const int sx = SourceIndex(Nearest(uCos[i] - vSin), cx);
    const int sy = SourceIndex(Nearest(uSin[i] + vCos), cy);
    return sy * stride + 3 * sx;
  };
  for (int i = from; i < last; ++i) {
    const std::ptrdiff_t offset = offsetOf(i);
    if (offset == tail) [[unlikely]] {
      std::memcpy(out + 3 * i, source + offset, 3);
      continue;
    }
    uint32_t word;
    std::memcpy(&word, source + offset, 4);
    std::memcpy(out + 3 * i, &word, 4);
  }
  std::memcpy(out + 3 * last, source + offsetOf(last), 3);
}

void RunScalar(const TRun& r) { CopyScalar(r, 0); }

#ifdef VOG_DIAL_X86
// Eight pixels a step: the roundings in double lanes (the conversion rounds as nearbyint
// does), the byte offsets in 32-bit lanes; the pixels then move as 4-byte words, which is
// faster here than a gather and a repack.
__attribute__((target("avx2"))) __m256i SourceIndices(__m128i low, __m128i high, __m256i centre) {
  const __m256i n = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
  const __m256i q = _mm256_sub_epi32(n, _mm256_set1_epi32(1));
  return _mm256_add_epi32(_mm256_srai_epi32(_mm256_add_epi32(q, _mm256_srli_epi32(q, 31)), 1), centre);
}

__attribute__((target("avx2"))) void RunVector(const TRun& r) {
  const __m256d vSin = _mm256_set1_pd(r.VSin);
  const __m256d vCos = _mm256_set1_pd(r.VCos);
  const __m256i cx = _mm256_set1_epi32(r.Cx);
  const __m256i cy = _mm256_set1_epi32(r.Cy);
  const __m256i stride = _mm256_set1_epi32(int(r.Stride));
  const __m256i tail = _mm256_set1_epi32(int(r.Tail));
  int i = 0;
  for (; i + 8 <= r.Count; i += 8) {
    const __m256i sx = SourceIndices(_mm256_cvtpd_epi32(_mm256_sub_pd(_mm256_loadu_pd(r.UCos + i), vSin)),
                                     _mm256_cvtpd_epi32(_mm256_sub_pd(_mm256_loadu_pd(r.UCos + i + 4), vSin)), cx);
    const __m256i sy = SourceIndices(_mm256_cvtpd_epi32(_mm256_add_pd(_mm256_loadu_pd(r.USin + i), vCos)),
                                     _mm256_cvtpd_epi32(_mm256_add_pd(_mm256_loadu_pd(r.USin + i + 4), vCos)), cy);
    const __m256i offset =
        _mm256_add_epi32(_mm256_mullo_epi32(sy, stride), _mm256_add_epi32(sx, _mm256_add_epi32(sx, sx)));
    const __m256i atTail = _mm256_cmpeq_epi32(offset, tail);
    if (!_mm256_testz_si256(atTail, atTail)) {
      TRun part = r;
      part.Count = i + 8;
      CopyScalar(part, i);
      continue;
    }
    alignas(32) int at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), offset);
    uint8_t* out = r.Out + 3 * i;
    const int words = i + 8 < r.Count ? 8 : 7;  // the run's last pixel moves as 3 bytes
    for (int k = 0; k < words; ++k) {
      uint32_t word;
      std::memcpy(&word, r.Source + at[k], 4);
      std::memcpy(out + 3 * k, &word, 4);
    }
    if (words == 7) std::memcpy(out + 21, r.Source + at[7], 3);
  }
  CopyScalar(r, i);
}
#endif

using TRunKernel = void (*)(const TRun&);

TRunKernel KernelFor(TDialKernel kernel, const TDialPixels& p) {
#ifdef VOG_DIAL_X86
  // The vector kernel addresses the source with 32-bit offsets.
  const bool fits = std::abs(p.Stride) * std::ptrdiff_t(p.Height) < INT_MAX;
  if (kernel != TDialKernel::dkScalar && fits && DialVectorKernelAvailable()) return RunVector;
#else
  (void)kernel;
  (void)p;
#endif
  return RunScalar;
}

void RotateFree(const TFrame& f, const TTurn& turn, TDialKernel kernel) {
  const int width = f.P.Width;
  std::vector<double> uCos(static_cast<size_t>(width)), uSin(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const double u = 2.0 * (x - f.Cx) + 1;
    uCos[size_t(x)] = u * turn.Cos;
    uSin[size_t(x)] = u * turn.Sin;
  }
  const std::ptrdiff_t highestRow = f.P.Stride > 0 ? f.MaxY : 0;
  TRun run{};
  run.Source = f.P.Source;
  run.Stride = f.P.Stride;
  run.Cx = f.Cx;
  run.Cy = f.Cy;
  run.Tail = highestRow * f.P.Stride + 3 * f.MaxX;
  const TRunKernel copy = KernelFor(kernel, f.P);
  // Each row's run of pixels with a source, [first, end); the rows are filled around it first.
  std::vector<std::pair<int, int>> runs(static_cast<size_t>(f.P.Height));
  for (int y = 0; y <= f.MaxY; ++y) {
    const double v = 2.0 * (y - f.Cy) + 1;
    const double vSin = v * turn.Sin, vCos = v * turn.Cos;
    auto inside = [&](int x) {
      const int sx = SourceIndex(Nearest(uCos[size_t(x)] - vSin), f.Cx);
      const int sy = SourceIndex(Nearest(uSin[size_t(x)] + vCos), f.Cy);
      return sx >= 0 && sx <= f.MaxX && sy >= 0 && sy <= f.MaxY;
    };
    int first = 0;
    while (first < width && !inside(first)) ++first;
    int end = width;
    while (end > first && !inside(end - 1)) --end;
    uint8_t* out = f.TargetRow(y);
    FillPixels(out, first, f.P.Fill);
    FillPixels(out + 3 * end, width - end, f.P.Fill);
    runs[size_t(y)] = {first, end};
  }
  // The runs are copied in strips of columns: the source pixels a strip reads lie along a
  // narrow band, which stays in the first-level cache from one row to the next.
  constexpr int kStrip = 32;
  for (int x0 = 0; x0 < width; x0 += kStrip) {
    const int x1 = std::min(x0 + kStrip, width);
    for (int y = 0; y <= f.MaxY; ++y) {
      const int first = std::max(runs[size_t(y)].first, x0);
      const int end = std::min(runs[size_t(y)].second, x1);
      if (first >= end) continue;
      const double v = 2.0 * (y - f.Cy) + 1;
      run.VSin = v * turn.Sin;
      run.VCos = v * turn.Cos;
      run.UCos = uCos.data() + first;
      run.USin = uSin.data() + first;
      run.Count = end - first;
      run.Out = f.TargetRow(y) + 3 * first;
      copy(run);
    }
  }
}

}  // namespace

bool DialVectorKernelAvailable() {
#ifdef VOG_DIAL_X86
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
#else
  return false;
#endif
}

void RotateDialPixels(const TDialPixels& pixels, int32_t angle, TDialKernel kernel) {
  if (pixels.Width <= 0 || pixels.Height <= 0) return;
  const TFrame frame(pixels);
  const TTurn turn = TurnOf(angle);
  int cosine = 0, sine = 0;
  if (!RightAngle(turn, pixels.Width, pixels.Height, cosine, sine)) RotateFree(frame, turn, kernel);
  else if (sine == 0) CopyRows(frame, cosine);
  else TQuarterTurn(frame, sine).Run();
}

}  // namespace vog
