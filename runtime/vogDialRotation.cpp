// The dial's rotation. Every path computes the same source pixel as the per-pixel formula:
// - right angles (sine and cosine 0 and ±1 within rounding reach of every coordinate) map rows
//   onto rows or columns onto rows linearly, so they are copies of rows, reversed rows or tiles;
// - other angles keep u c and u s of every target column in tables, so that each pixel of the
//   vector kernel costs one subtraction, one addition and two roundings of the very doubles the
//   formula rounds; the scalar kernel follows those doubles in fixed point and takes them itself
//   only where the fixed point is too near a rounding half to be sure.
//   Along a row the source column and row are monotonic in x, so the pixels with a source form
//   one run, found by binary search: the run is copied without bounds tests, the pixels on
//   either side are filled.
// This file is compiled with -ffp-contract=off: a fused multiply-add would change a rounding.

#include "vogDialRotation.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
// GCC 12 warns of the undefined vectors its own AVX-512 intrinsics start from; clang does not.
#if defined(__clang__)
#include <immintrin.h>
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif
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
  // Just past the source's highest pixel.
  const uint8_t* SourceEnd() const { return SourceRow(P.Stride > 0 ? MaxY : 0) + 3 * MaxX + 3; }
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

// The tier a rotation runs: the one asked for or the best below it that the processor has.
TDialKernel TierFor(TDialKernel kernel) {
  if (kernel == TDialKernel::dkAutomatic) kernel = TDialKernel::dkPermutes;
  while (!DialKernelAvailable(kernel)) kernel = TDialKernel(uint8_t(kernel) - 1);
  return kernel;
}

#ifdef VOG_DIAL_X86
#define VOG_DIAL_AVX2 __attribute__((target("avx2")))

// The 16 bytes at `lower` in the lower lane and those at `upper` in the upper one: two broadcasts (plain
// loads) and a blend, which any vector port runs, where inserting a lane would take a shuffle.
VOG_DIAL_AVX2 inline __m256i Halves(const uint8_t* lower, const uint8_t* upper) {
  const __m256i low = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower)));
  const __m256i high = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper)));
  return _mm256_blend_epi32(low, high, 0xF0);
}

// Eight source pixels from `from`: the upper four reversed in the lower lane's first 12 bytes, the lower
// four in the upper lane's.
VOG_DIAL_AVX2 inline __m256i ReversedLanes(const uint8_t* from, __m256i reverse) {
  return _mm256_shuffle_epi8(Halves(from + 12, from), reverse);
}

// Thirty-two pixels of a half-turned row a step, in four blocks of eight: the two 16-byte halves holding a
// block's lowest four and next four source pixels go to the upper and lower lane, each lane reverses its
// four pixels into its first 12 bytes, and dword permutes and blends join the four blocks into three
// 32-byte stores. Each read takes 4 bytes past its block, so blocks next to the source's end are left to
// the scalar code. Returns the first pixel not done.
VOG_DIAL_AVX2 int ReverseBlocksAvx2(uint8_t* out, const uint8_t* in, const TLinear& cols, int x, int xb,
                                    const uint8_t* end) {
  const __m256i reverse = _mm256_setr_epi8(9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2, -1, -1, -1, -1,  //
                                           9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2, -1, -1, -1, -1);
  // Block b's 24 bytes are its dwords 0, 1, 2, 4, 5, 6; they start at dword 6b of the 96 bytes.
  const __m256i first = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 1), second = _mm256_setr_epi32(2, 4, 5, 6, 0, 1, 2, 4);
  const __m256i third = _mm256_setr_epi32(5, 6, 0, 1, 2, 4, 5, 6);
  for (; x + 31 <= xb; x += 32) {
    const uint8_t* from = in + 3 * cols.At(x + 31);  // the lowest of the 32 source pixels
    if (from + 3 * 32 + 4 > end) break;
    const __m256i a = ReversedLanes(from + 72, reverse), b = ReversedLanes(from + 48, reverse);
    const __m256i c = ReversedLanes(from + 24, reverse), d = ReversedLanes(from, reverse);
    __m256i* to = reinterpret_cast<__m256i*>(out + 3 * x);
    _mm256_storeu_si256(to, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(a, first),
                                               _mm256_permutevar8x32_epi32(b, first), 0xC0));
    _mm256_storeu_si256(to + 1, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b, second),
                                                   _mm256_permutevar8x32_epi32(c, second), 0xF0));
    _mm256_storeu_si256(to + 2, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(c, third),
                                                   _mm256_permutevar8x32_epi32(d, third), 0xFC));
  }
  return x;
}

// An 8 x 8 block of a quarter turn, laid out as TransposeBlockPermuted's. Each column's 8 source pixels are
// read as two 16-byte halves, one for each lane, and widened to 32-bit lanes; the lanes are transposed
// within each 128-bit half, which leaves four pixels of a target row per half, packed back to 12 bytes and
// stored with 16 bytes. A row's right half is stored after its left one over the left one's last 4 bytes,
// and its own last 4 bytes fall on the two pixels after the block, written after it.
VOG_DIAL_AVX2 void TransposeBlockAvx2(const uint8_t* from, std::ptrdiff_t down, uint8_t* out, std::ptrdiff_t stride,
                                      bool reversed) {
  const __m256i widen = reversed ? _mm256_setr_epi8(9, 10, 11, 11, 6, 7, 8, 8, 3, 4, 5, 5, 0, 1, 2, 2,  //
                                                    9, 10, 11, 11, 6, 7, 8, 8, 3, 4, 5, 5, 0, 1, 2, 2)
                                 : _mm256_setr_epi8(0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11,  //
                                                    0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11);
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  // The lower lane takes target rows 0 .. 3: the lowest source pixels, or, reversed, the next four.
  const int lowerHalf = reversed ? 12 : 0, upperHalf = 12 - lowerHalf;
  __m256i a[8];
  for (int i = 0; i < 8; ++i) {
    const uint8_t* column = from + i * down;
    a[i] = _mm256_shuffle_epi8(Halves(column + lowerHalf, column + upperHalf), widen);
  }
  // Columns 4h .. 4h + 3: row[m] holds row m of them in the lower lane and row m + 4 in the upper.
  for (int h = 0; h < 2; ++h) {
    const __m256i* c = a + 4 * h;
    const __m256i t0 = _mm256_unpacklo_epi32(c[0], c[1]), t1 = _mm256_unpackhi_epi32(c[0], c[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(c[2], c[3]), t3 = _mm256_unpackhi_epi32(c[2], c[3]);
    const __m256i row[4] = {_mm256_unpacklo_epi64(t0, t2), _mm256_unpackhi_epi64(t0, t2),
                            _mm256_unpacklo_epi64(t1, t3), _mm256_unpackhi_epi64(t1, t3)};
    for (int m = 0; m < 4; ++m) {
      const __m256i packed = _mm256_shuffle_epi8(row[m], pack);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + m * stride + 12 * h), _mm256_castsi256_si128(packed));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (m + 4) * stride + 12 * h), _mm256_extracti128_si256(packed, 1));
    }
  }
}

// Quarter turns move pixels with byte permutes of 64-byte vectors (AVX-512 VBMI); half turns are quicker
// with the AVX2 reversal.
#define VOG_DIAL_PERMUTES __attribute__((target("avx512f,avx512bw,avx512vbmi")))

struct TByteIndex {
  alignas(64) uint8_t Bytes[64] = {};
};

// Widens 16 pixels of 3 bytes to 32-bit lanes (the fourth byte a copy), lane j taking pixel j or,
// reversed, pixel 15 - j.
constexpr TByteIndex MakeWiden16(bool reversed) {
  TByteIndex index;
  for (int k = 0; k < 64; ++k) {
    const int lane = k / 4, pixel = reversed ? 15 - lane : lane;
    index.Bytes[k] = uint8_t(3 * pixel + std::min(k % 4, 2));
  }
  return index;
}

// Packs 16 lanes of 32 bits back to 48 bytes of pixels.
constexpr TByteIndex MakePack16() {
  TByteIndex index;
  for (int k = 0; k < 48; ++k) index.Bytes[k] = uint8_t(4 * (k / 3) + k % 3);
  return index;
}

VOG_DIAL_PERMUTES inline __m512i Index(const TByteIndex& index) { return _mm512_load_si512(index.Bytes); }

// Sixteen 32-bit lanes of pixels packed back to 3 bytes each and stored at `to`, exactly 48 bytes (one
// masked store, quicker here than a store of 32 bytes and one of 16).
VOG_DIAL_PERMUTES inline void StorePacked(uint8_t* to, __m512i lanes, __m512i packIndex) {
  constexpr __mmask64 k48Bytes = (uint64_t(1) << 48) - 1;
  _mm512_mask_storeu_epi8(to, k48Bytes, _mm512_permutexvar_epi8(packIndex, lanes));
}

// A 16 x 16 block of a quarter turn. Target column i of the block reads the 16 source pixels from
// `from` + i × `down` on (the lowest first; `reversed`: they run against the target rows); target row j
// starts at `out` + j × `stride`. The columns are widened to 32-bit lanes, transposed and packed back.
VOG_DIAL_PERMUTES void TransposeBlockPermuted(const uint8_t* from, std::ptrdiff_t down, uint8_t* out,
                                               std::ptrdiff_t stride, bool reversed) {
  static constexpr TByteIndex forwards = MakeWiden16(false), backwards = MakeWiden16(true), pack = MakePack16();
  const __m512i widen = Index(reversed ? backwards : forwards);
  constexpr __mmask64 k48Bytes = (uint64_t(1) << 48) - 1;
  __m512i r[16], t[16];
  for (int i = 0; i < 16; ++i) r[i] = _mm512_permutexvar_epi8(widen, _mm512_maskz_loadu_epi8(k48Bytes, from + i * down));
  // Within each 128-bit lane: t pairs neighbouring columns, r[4k + m] then holds row m of columns 4k .. 4k + 3.
  for (int k = 0; k < 8; ++k) {
    t[2 * k] = _mm512_unpacklo_epi32(r[2 * k], r[2 * k + 1]);
    t[2 * k + 1] = _mm512_unpackhi_epi32(r[2 * k], r[2 * k + 1]);
  }
  for (int k = 0; k < 4; ++k) {
    r[4 * k] = _mm512_unpacklo_epi64(t[4 * k], t[4 * k + 2]);
    r[4 * k + 1] = _mm512_unpackhi_epi64(t[4 * k], t[4 * k + 2]);
    r[4 * k + 2] = _mm512_unpacklo_epi64(t[4 * k + 1], t[4 * k + 3]);
    r[4 * k + 3] = _mm512_unpackhi_epi64(t[4 * k + 1], t[4 * k + 3]);
  }
  // Across lanes: target row 4L + m gathers lane L of r[m], r[4 + m], r[8 + m] and r[12 + m].
  const __m512i packIndex = Index(pack);
  for (int m = 0; m < 4; ++m) {
    const __m512i v0 = _mm512_shuffle_i32x4(r[m], r[4 + m], 0x44), v1 = _mm512_shuffle_i32x4(r[m], r[4 + m], 0xEE);
    const __m512i v2 = _mm512_shuffle_i32x4(r[8 + m], r[12 + m], 0x44);
    const __m512i v3 = _mm512_shuffle_i32x4(r[8 + m], r[12 + m], 0xEE);
    StorePacked(out + m * stride, _mm512_shuffle_i32x4(v0, v2, 0x88), packIndex);
    StorePacked(out + (4 + m) * stride, _mm512_shuffle_i32x4(v0, v2, 0xDD), packIndex);
    StorePacked(out + (8 + m) * stride, _mm512_shuffle_i32x4(v1, v3, 0x88), packIndex);
    StorePacked(out + (12 + m) * stride, _mm512_shuffle_i32x4(v1, v3, 0xDD), packIndex);
  }
}
#endif

// Target pixels x..xb of a half-turned row, four a step: two 8-byte reads hold source pixels s - 3, s - 2
// and s - 1, s, which an 8-byte and a 4-byte store write in reverse. The first read takes 2 bytes past
// source pixel s, so where that would pass the source's end the first pixel moves alone.
void ReverseScalar(uint8_t* out, const uint8_t* in, const TLinear& cols, int x, int xb, const uint8_t* end) {
  static_assert(std::endian::native == std::endian::little, "pixels are taken apart as little-endian words");
  constexpr uint64_t kPixel = 0xFFFFFF;
  const uint8_t* from = in + 3 * cols.At(x);  // the source of target pixel x
  if (x + 3 <= xb && from + 5 > end) {
    std::memcpy(out + 3 * x, from, 3);
    ++x;
    from -= 3;
  }
  for (; x + 3 <= xb; x += 4, from -= 12) {
    uint64_t high, low;  // source pixels s - 1 and s, s - 3 and s - 2
    std::memcpy(&high, from - 3, 8);
    std::memcpy(&low, from - 9, 8);
    const uint64_t first = (high >> 24 & kPixel) | (high & kPixel) << 24 | (low >> 24) << 48;
    const uint32_t last = uint32_t((low >> 40 & 0xFF) | (low & kPixel) << 8);
    std::memcpy(out + 3 * x, &first, 8);
    std::memcpy(out + 3 * x + 8, &last, 4);
  }
  for (; x <= xb; ++x, from -= 3) std::memcpy(out + 3 * x, from, 3);
}

// Whole-turn and half-turn: target row y copies source row sy(y), forwards or reversed.
void CopyRows(const TFrame& f, int cosine, TDialKernel tier) {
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
      int x = xa;
#ifdef VOG_DIAL_X86
      if (tier >= TDialKernel::dkVector) x = ReverseBlocksAvx2(out, in, cols, x, xb, f.SourceEnd());
#else
      (void)tier;
#endif
      ReverseScalar(out, in, cols, x, xb, f.SourceEnd());
    }
    FillPixels(out + 3 * (xb + 1), f.MaxX - xb, f.P.Fill);
  }
}

// Quarter turns: target row y reads source column sx(y), target column x source row sy(x).
class TQuarterTurn {
 public:
  TQuarterTurn(const TFrame& f, int sine, TDialKernel tier)
      : F(f), ColOfRow{SourceIndex(-sine * Doubled(0, f.Cy), f.Cx), -sine},
        RowOfCol{SourceIndex(sine * Doubled(0, f.Cx), f.Cy), sine}, Rows(ColOfRow.Run(f.P.Height, f.MaxX)),
        Cols(RowOfCol.Run(f.P.Width, f.MaxY)), Tier(tier) {}

  void Run() const {
    const auto [ya, yb] = Rows;
    const auto [xa, xb] = Cols;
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
    // Square tiles keep the source rows a tile reads and the target rows it writes in the nearer caches;
    // 128 pixels was the quickest size from 16 to 256 here.
    constexpr int kTile = 128;
    for (int y0 = ya; y0 <= yb; y0 += kTile)
      for (int x0 = xa; x0 <= xb; x0 += kTile) Tile(x0, std::min(x0 + kTile - 1, xb), y0, std::min(y0 + kTile - 1, yb));
  }

 private:
  const TFrame& F;
  const TLinear ColOfRow, RowOfCol;
  const std::pair<int, int> Rows, Cols;  // the target rows and columns that have a source
  const TDialKernel Tier;

  const uint8_t* From(int x, int y) const { return F.SourceRow(RowOfCol.At(x)) + 3 * ColOfRow.At(y); }

  // Target columns x0..x1 of rows y0..y1: blocks of 16 x 16 with byte permutes, of 8 x 8 with AVX2, the
  // rest pixel by pixel.
  void Tile(int x0, int x1, int y0, int y1) const {
    int y = y0;
#ifdef VOG_DIAL_X86
    if (Tier == TDialKernel::dkPermutes) y = Blocks<16>(x0, x1, y, y1, TransposeBlockPermuted, 0, 0);
    else if (Tier == TDialKernel::dkVector) y = Blocks<8>(x0, x1, y, y1, TransposeBlockAvx2, 4, 2);
#endif
    Pixels(x0, x1, y, y1);
  }

  // Rows y.. of the tile in bands of N, each band's columns in N x N blocks and the rest pixel by pixel.
  // A block reads `overread` bytes past each column's N source pixels and writes over the `overwrite`
  // pixels after its rows, so it stays clear of the source's end and of the last target columns.
  // Returns the first row not done.
  template <int N, typename TBlock>
  int Blocks(int x0, int x1, int y, int y1, TBlock block, int overread, int overwrite) const {
    const bool reversed = ColOfRow.Step < 0;
    const std::ptrdiff_t down = RowOfCol.Step * F.P.Stride;
    const uint8_t* const end = F.SourceEnd();
    for (; y + N - 1 <= y1; y += N) {
      const int low = reversed ? y + N - 1 : y;  // the target row of the lowest source column
      int x = x0;
      for (; x + N - 1 <= x1 && x + N - 1 + overwrite <= Cols.second; x += N) {
        const uint8_t* from = From(x, low);
        if (std::max(from, From(x + N - 1, low)) + 3 * N + overread > end) break;
        block(from, down, F.TargetRow(y) + 3 * x, F.P.Stride, reversed);
      }
      Pixels(x, x1, y, y + N - 1);
    }
    return y;
  }

  // Two target rows at a time: their pixels of one target column are neighbours in a source row, read as
  // one 8-byte word. All but a row's last pixel are stored as 4-byte words (the next pixel overwrites the
  // fourth byte); a read that would pass the source's highest pixel moves the pixels alone.
  void Pixels(int x0, int x1, int y0, int y1) const {
    if (x0 > x1) return;
    const std::ptrdiff_t down = RowOfCol.Step * F.P.Stride;
    const uint8_t* const end = F.SourceEnd();
    const int higher = ColOfRow.Step > 0 ? 1 : 0;  // which of the two rows takes the higher source pixel
    int y = y0;
    for (; y + 1 <= y1; y += 2) {
      const uint8_t* from = From(x0, y + 1 - higher);
      uint8_t* toLow = F.TargetRow(y + 1 - higher) + 3 * x0;
      uint8_t* toHigh = F.TargetRow(y + higher) + 3 * x0;
      for (int x = x0; x < x1; ++x, from += down, toLow += 3, toHigh += 3) {
        if (from + 8 > end) [[unlikely]] {
          std::memcpy(toLow, from, 3);
          std::memcpy(toHigh, from + 3, 3);
          continue;
        }
        uint64_t pair;
        std::memcpy(&pair, from, 8);
        const uint32_t low = uint32_t(pair), high = uint32_t(pair >> 24);
        std::memcpy(toLow, &low, 4);
        std::memcpy(toHigh, &high, 4);
      }
      std::memcpy(toLow, from, 3);
      std::memcpy(toHigh, from + 3, 3);
    }
    for (; y <= y1; ++y) {
      const uint8_t* from = From(x0, y);
      uint8_t* to = F.TargetRow(y) + 3 * x0;
      for (int x = x0; x < x1; ++x, from += down, to += 3) {
        if (from + 4 > end) [[unlikely]] {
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
  // For the scalar kernel: the byte offset 3 sx in a row and the start of source row sy, indexed by the
  // rounded doubled coordinate n (negative ones too), and the steps of the two coordinates from one target
  // column to the next in fixed point.
  const int32_t* ColumnBytes;
  const uint8_t* const* SourceRows;
  int64_t StepX, StepY;
};

// The source offset of run pixel i by the formula itself.
inline std::ptrdiff_t ExactOffset(const TRun& r, int i) {
  const int sx = SourceIndex(Nearest(r.UCos[i] - r.VSin), r.Cx);
  const int sy = SourceIndex(Nearest(r.USin[i] + r.VCos), r.Cy);
  return sy * r.Stride + 3 * sx;
}

// The scalar kernel follows both coordinates in 32.32 fixed point, one addition each a pixel, and finds the
// pixel through the two tables. The fixed-point value stays within 2^-19 of the double the formula rounds
// (32 steps of at most 2^-33, the start's truncation, and the doubles' own roundings for coordinates below
// 2^31), so it rounds alike wherever it lies more than kGuard from a half; kGuard is added to the value
// with the half, so that those pixels are the ones whose low 32 bits are below 2 kGuard, and they take the
// formula (ties among them: at 60 degrees every other coordinate is one).
constexpr int64_t kFixedOne = int64_t(1) << 32;
constexpr int64_t kGuard = int64_t(1) << 16;
constexpr int kMaxScalarRun = 32;  // the longest run the error bound allows; the strips are this wide

inline int64_t Fixed(double q) { return int64_t(q * double(kFixedOne)) + kFixedOne / 2 + kGuard; }

// Each pixel but the last moves as one 4-byte word, whose fourth byte the next pixel overwrites; the
// source's highest pixel and the run's last move as 3 bytes. The run's fields are read into locals once:
// the stores through bytes could otherwise alias them.
inline void CopyScalar(const TRun& r, int from) {
  if (from >= r.Count) return;
  const int32_t* const columns = r.ColumnBytes;
  const uint8_t* const* const rows = r.SourceRows;
  const int64_t stepX = r.StepX, stepY = r.StepY;
  const uint8_t* const tail = r.Source + r.Tail;
  uint8_t* const start = r.Out;
  uint8_t* out = start + 3 * from;
  uint8_t* const last = start + 3 * (r.Count - 1);
  int64_t x = Fixed(r.UCos[from] - r.VSin), y = Fixed(r.USin[from] + r.VCos);
  // The pixel `out` takes; the run index is worked out only for the formula, to keep it out of the loop.
  auto pixelAt = [&] {
    if (uint32_t(x) < uint32_t(2 * kGuard) || uint32_t(y) < uint32_t(2 * kGuard)) [[unlikely]]
      return r.Source + ExactOffset(r, int((out - start) / 3));
    return rows[y >> 32] + columns[x >> 32];
  };
  for (; out != last; x += stepX, y += stepY, out += 3) {
    const uint8_t* pixel = pixelAt();
    if (pixel == tail) [[unlikely]] {
      std::memcpy(out, pixel, 3);
      continue;
    }
    uint32_t word;
    std::memcpy(&word, pixel, 4);
    std::memcpy(out, &word, 4);
  }
  std::memcpy(out, pixelAt(), 3);
}

void RunScalar(const TRun& r) { CopyScalar(r, 0); }

#ifdef VOG_DIAL_X86
// Eight pixels a step: the roundings in double lanes (the conversion rounds as nearbyint
// does), the byte offsets in 32-bit lanes; the pixels then move as 4-byte words, which is
// faster here than a gather and a repack.
VOG_DIAL_AVX2 __m256i SourceIndices(__m128i low, __m128i high, __m256i centre) {
  const __m256i n = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
  const __m256i q = _mm256_sub_epi32(n, _mm256_set1_epi32(1));
  return _mm256_add_epi32(_mm256_srai_epi32(_mm256_add_epi32(q, _mm256_srli_epi32(q, 31)), 1), centre);
}

VOG_DIAL_AVX2 void RunVector(const TRun& r) {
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
  if (kernel >= TDialKernel::dkVector && fits) return RunVector;
#else
  (void)kernel;
  (void)p;
#endif
  return RunScalar;
}

// The first x in [0, count) where `holds`, which is false and then true along x.
template <typename TPredicate>
int FirstWhere(int count, TPredicate holds) {
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (holds(mid)) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

// The target columns [first, end) of a row whose source index lies in [0, max], by binary searches: along a
// row each source index is monotonic in x, so those columns form one run.
template <typename TIndex>
std::pair<int, int> ColumnsWhere(TIndex index, int max, int width) {
  if (index(0) <= index(width - 1))
    return {FirstWhere(width, [&](int x) { return index(x) >= 0; }), FirstWhere(width, [&](int x) { return index(x) > max; })};
  return {FirstWhere(width, [&](int x) { return index(x) <= max; }), FirstWhere(width, [&](int x) { return index(x) < 0; })};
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
  // The rounded doubled coordinates of pixels with a source run from -2 c to 2 (max - c) + 2.
  std::vector<int32_t> columnBytes(size_t(2) * f.MaxX + 3);
  for (size_t k = 0; k < columnBytes.size(); ++k) columnBytes[k] = 3 * SourceIndex(int(k) - 2 * f.Cx, f.Cx);
  std::vector<const uint8_t*> sourceRows(size_t(2) * f.MaxY + 3);
  for (size_t k = 0; k < sourceRows.size(); ++k) sourceRows[k] = f.SourceRow(SourceIndex(int(k) - 2 * f.Cy, f.Cy));
  run.ColumnBytes = columnBytes.data() + 2 * f.Cx;
  run.SourceRows = sourceRows.data() + 2 * f.Cy;
  run.StepX = std::llround(2 * turn.Cos * double(kFixedOne));
  run.StepY = std::llround(2 * turn.Sin * double(kFixedOne));
  const TRunKernel copy = KernelFor(kernel, f.P);
  // Each row's run of pixels with a source, [first, end); the rows are filled around it first.
  std::vector<std::pair<int, int>> runs(static_cast<size_t>(f.P.Height));
  for (int y = 0; y <= f.MaxY; ++y) {
    const double v = 2.0 * (y - f.Cy) + 1;
    const double vSin = v * turn.Sin, vCos = v * turn.Cos;
    const auto [xFirst, xEnd] = ColumnsWhere([&](int x) { return SourceIndex(Nearest(uCos[size_t(x)] - vSin), f.Cx); },
                                             f.MaxX, width);
    const auto [yFirst, yEnd] = ColumnsWhere([&](int x) { return SourceIndex(Nearest(uSin[size_t(x)] + vCos), f.Cy); },
                                             f.MaxY, width);
    int first = std::max(xFirst, yFirst), end = std::min(xEnd, yEnd);
    if (end <= first) first = end = width;
    uint8_t* out = f.TargetRow(y);
    FillPixels(out, first, f.P.Fill);
    FillPixels(out + 3 * end, width - end, f.P.Fill);
    runs[size_t(y)] = {first, end};
  }
  // The runs are copied in strips of columns: the source pixels a strip reads lie along a
  // narrow band, which stays in the first-level cache from one row to the next.
  constexpr int kStrip = kMaxScalarRun;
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

bool DialKernelAvailable(TDialKernel kernel) {
#ifdef VOG_DIAL_X86
  static const bool avx2 = __builtin_cpu_supports("avx2");
  static const bool permutes = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                               __builtin_cpu_supports("avx512vbmi");
#else
  constexpr bool avx2 = false, permutes = false;
#endif
  switch (kernel) {
    case TDialKernel::dkAutomatic:
    case TDialKernel::dkScalar: return true;
    case TDialKernel::dkVector: return avx2;
    case TDialKernel::dkPermutes: return avx2 && permutes;
  }
  return false;
}

void RotateDialPixels(const TDialPixels& pixels, int32_t angle, TDialKernel kernel) {
  if (pixels.Width <= 0 || pixels.Height <= 0) return;
  const TFrame frame(pixels);
  const TTurn turn = TurnOf(angle);
  int cosine = 0, sine = 0;
  const TDialKernel tier = TierFor(kernel);
  if (!RightAngle(turn, pixels.Width, pixels.Height, cosine, sine)) RotateFree(frame, turn, tier);
  else if (sine == 0) CopyRows(frame, cosine, tier);
  else TQuarterTurn(frame, sine, tier).Run();
}

}  // namespace vog
