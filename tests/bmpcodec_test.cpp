// BMP decoding and encoding: every readable format from a fixture, round trips of every
// written format, RLE details, malformed headers and a deterministic fuzz loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "raster/BmpCodec.h"
#include "support/PixelAssert.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace vcl::raster;
using vcl::test::PixelIs;
using vcl::test::RawPixelIs;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFixture(const std::string& name) {
  std::ifstream file(std::string(VOG_TEST_DATA) + "/bmp/" + name, std::ios::binary);
  EXPECT_TRUE(file.good()) << "missing fixture " << name;
  return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

uint32_t Le32At(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v);
  Put16(b, at + 2, v >> 16);
}

// Where the fields of a file with a BITMAPINFOHEADER sit.
enum FieldOffset : size_t {
  kOffBits = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22, kBitCount = 28,
  kCompression = 30, kColoursUsed = 46, kFirstMask = 54
};

// The picture all fixtures hold, as written by tests/data/bmp/make_fixtures.py.
constexpr int kGrid[3][5] = {{0, 0, 1, 1, 2}, {3, 3, 4, 4, 5}, {7, 7, 6, 0, 0}};
constexpr Pixel kColours[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                               0xFF000000, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
uint32_t FixtureAlpha(int x, int y) { return 0x10 + 0x11 * uint32_t(x + 5 * y); }

struct Fixture {
  const char* File;
  int SurfaceBits;
  size_t PaletteSize;
  int Colours;      // the picture uses kColours[index % Colours]
  bool HasAlpha;    // the file stores FixtureAlpha
};

const Fixture kFixtures[] = {
    {"bpp1.bmp", 1, 2, 2, false},      {"bpp4.bmp", 4, 16, 8, false},
    {"bpp8.bmp", 8, 8, 8, false},      {"rle4.bmp", 4, 8, 8, false},
    {"rle8.bmp", 8, 8, 8, false},      {"rgb555.bmp", 16, 0, 8, false},
    {"rgb565.bmp", 32, 0, 8, false},   {"rgb24.bmp", 24, 0, 8, false},
    {"topdown24_v4.bmp", 24, 0, 8, false}, {"argb32.bmp", 32, 0, 8, true},
    {"rgba32_v5.bmp", 32, 0, 8, true}, {"core4.bmp", 4, 16, 8, false},
};

class BmpFixtureTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(BmpFixtureTest, DecodesThePicture) {
  const Fixture& f = GetParam();
  Bytes bytes = ReadFixture(f.File);
  Surface s = DecodeBmp(bytes.data(), bytes.size());
  ASSERT_EQ(s.Width, 5);
  ASSERT_EQ(s.Height, 3);
  EXPECT_EQ(s.BitsPerPixel, f.SurfaceBits);
  EXPECT_EQ(s.Palette.size(), f.PaletteSize);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      Pixel colour = kColours[kGrid[y][x] % f.Colours];
      if (s.BitsPerPixel == 32) {
        uint32_t alpha = f.HasAlpha ? FixtureAlpha(x, y) : 0xFF;
        EXPECT_TRUE(RawPixelIs(s, x, y, (alpha << 24) | (colour & 0xFFFFFF)));
      } else {
        EXPECT_TRUE(PixelIs(s, x, y, colour));
      }
    }
  }
}

// A packed DIB is the same file without its 14-byte header; the pixels follow the
// colour table (and, for a plain info header with bit fields, the three masks).
TEST_P(BmpFixtureTest, PackedDibMatchesTheFile) {
  Bytes bytes = ReadFixture(GetParam().File);
  Surface file = DecodeBmp(bytes.data(), bytes.size());
  Bytes dibBytes(bytes.begin() + 14, bytes.end());
  Surface dib = DecodeDib(dibBytes.data(), dibBytes.size());
  EXPECT_EQ(dib.BitsPerPixel, file.BitsPerPixel);
  EXPECT_EQ(dib.Palette, file.Palette);
  EXPECT_EQ(dib.Data, file.Data);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BmpFixtureTest, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                           std::string name = info.param.File;
                           return name.substr(0, name.find('.'));
                         });

// A 7x3 surface whose row bytes (alpha included) all differ; indexed values stay inside
// the palette. Row padding stays zero.
Surface PatternSurface(int bitsPerPixel, size_t paletteSize) {
  Surface s;
  Allocate(s, 7, 3, bitsPerPixel);
  if (bitsPerPixel <= 8) {
    s.Palette.resize(paletteSize);
    for (size_t i = 0; i < paletteSize; ++i) s.Palette[i] = 0xFF000000u | uint32_t(i * 0x1F3D5B + 0x102030);
  }
  size_t rowBytes = (size_t(s.Width) * size_t(bitsPerPixel) + 7) / 8;
  for (int y = 0; y < s.Height; ++y)
    for (size_t i = 0; i < rowBytes; ++i) {
      uint8_t v = uint8_t(i * 37 + size_t(y) * 101 + 13);
      s.Row(y)[i] = bitsPerPixel == 8 ? uint8_t(v % paletteSize) : v;
    }
  return s;
}

struct RoundTrip {
  int Bits;
  size_t PaletteSize;
};

class BmpRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BmpRoundTripTest, KeepsFormatPaletteAndBytes) {
  const RoundTrip& r = GetParam();
  Surface original = PatternSurface(r.Bits, r.PaletteSize);
  Bytes file = EncodeBmp(original);

  ASSERT_GE(file.size(), 54u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Le32At(file, 2), file.size());
  EXPECT_EQ(Le32At(file, kHeaderSize), 40u);
  EXPECT_EQ(int32_t(Le32At(file, kHeight)), 3) << "bottom-up";
  EXPECT_EQ(Le32At(file, kOffBits), 54 + 4 * r.PaletteSize);
  bool fullPalette = r.Bits <= 8 && r.PaletteSize == (size_t(1) << r.Bits);
  EXPECT_EQ(Le32At(file, kColoursUsed), fullPalette ? 0u : r.PaletteSize);

  Surface decoded = DecodeBmp(file.data(), file.size());
  EXPECT_EQ(decoded.BitsPerPixel, r.Bits);
  EXPECT_EQ(decoded.Width, 7);
  EXPECT_EQ(decoded.Height, 3);
  EXPECT_EQ(decoded.Palette, original.Palette);
  EXPECT_EQ(decoded.Data, original.Data);
}

INSTANTIATE_TEST_SUITE_P(Formats, BmpRoundTripTest,
                         ::testing::Values(RoundTrip{1, 2}, RoundTrip{4, 16}, RoundTrip{8, 5},
                                           RoundTrip{16, 0}, RoundTrip{24, 0}, RoundTrip{32, 0}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                           return std::to_string(info.param.Bits) + "bit";
                         });

TEST(BmpEncodeTest, RejectsSurfacesWithoutPixels) {
  Surface empty;
  Allocate(empty, 0, 4, 24);
  EXPECT_THROW(EncodeBmp(empty), EInvalidGraphicOperation);
  Surface shortData = PatternSurface(24, 0);
  shortData.Data.resize(shortData.Data.size() - 1);
  EXPECT_THROW(EncodeBmp(shortData), EInvalidGraphicOperation);
}

// A file with a BITMAPINFOHEADER, optional masks after it and a grey colour table. A
// 56-byte header holds the four masks in the same place, so only its size field differs.
struct DibLayout {
  uint32_t HeaderSize = 40;
  int32_t Width = 1;
  int32_t Height = 1;
  uint16_t Bits = 8;
  uint32_t Compression = 0;
  std::vector<uint32_t> Masks;
  uint32_t PaletteEntries = 0;
};

Bytes MakeBmp(const DibLayout& d, const Bytes& pixels) {
  Bytes header(54, 0);
  header[0] = 'B';
  header[1] = 'M';
  Put32(header, kHeaderSize, d.HeaderSize);
  Put32(header, kWidth, uint32_t(d.Width));
  Put32(header, kHeight, uint32_t(d.Height));
  Put16(header, 26, 1);
  Put16(header, kBitCount, d.Bits);
  Put32(header, kCompression, d.Compression);
  Put32(header, kColoursUsed, d.PaletteEntries);
  for (uint32_t mask : d.Masks) {
    header.resize(header.size() + 4);
    Put32(header, header.size() - 4, mask);
  }
  for (uint32_t i = 0; i < d.PaletteEntries; ++i) {
    uint8_t g = uint8_t(i * 0x40);
    header.insert(header.end(), {g, g, g, 0});
  }
  Put32(header, kOffBits, uint32_t(header.size()));
  header.insert(header.end(), pixels.begin(), pixels.end());
  Put32(header, 2, uint32_t(header.size()));
  return header;
}

struct BitFieldCase {
  const char* Name;
  uint16_t Bits;
  uint32_t HeaderSize;
  std::vector<uint32_t> Masks;
  uint32_t Value;
  int SurfaceBits;
  uint32_t Expected;  // the stored pixel for 32 bits, the colour otherwise
};

TEST(BmpBitFieldsTest, ScaleEachChannelToEightBits) {
  const std::vector<uint32_t> k565 = {0xF800, 0x07E0, 0x001F};
  const BitFieldCase cases[] = {
      {"565 red", 16, 40, k565, 0xF800, 32, 0xFFFF0000},
      {"565 half green", 16, 40, k565, 0x0400, 32, 0xFF008200},
      {"565 blue", 16, 40, k565, 0x001F, 32, 0xFF0000FF},
      {"444", 16, 40, {0x0F00, 0x00F0, 0x000F}, 0x0F80, 32, 0xFFFF8800},
      {"555 stays 16 bits", 16, 40, {0x7C00, 0x03E0, 0x001F}, 0x7C00, 16, 0xFFFF0000},
      {"10-10-10 keeps the top bits", 32, 40, {0x3FF00000, 0x000FFC00, 0x000003FF},
       (0x3FFu << 20) | (0x200u << 10) | 0x001u, 32, 0xFFFF8000},
      {"8-8-8 copies the byte above", 32, 40, {0xFF0000, 0xFF00, 0xFF}, 0x12345678, 32, 0x12345678},
      {"alpha mask in a 56-byte header", 32, 56, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, 0x11223344, 32,
       0x44112233},
      {"8-8-8 with a 4-bit alpha", 32, 56, {0xFF0000, 0xFF00, 0xFF, 0xF0000000}, 0x80123456, 32,
       0x88123456},
  };
  for (const BitFieldCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes pixel(4, 0);
    Put32(pixel, 0, c.Value);
    Bytes file = MakeBmp({.HeaderSize = c.HeaderSize, .Bits = c.Bits, .Compression = 3, .Masks = c.Masks}, pixel);
    Surface s = DecodeBmp(file.data(), file.size());
    ASSERT_EQ(s.BitsPerPixel, c.SurfaceBits);
    EXPECT_TRUE(c.SurfaceBits == 32 ? RawPixelIs(s, 0, 0, c.Expected) : PixelIs(s, 0, 0, c.Expected));
  }
}

struct RleCase {
  const char* Name;
  bool FourBit;
  int Width, Height;
  Bytes Codes;
  const char* Expected;  // palette indices in hex, top row first, rows split by '/';
                         // null when the data must be rejected
  const char* Error;     // a part of the message when rejected
};

std::string IndicesOf(const Surface& s) {
  std::string out;
  for (int y = 0; y < s.Height; ++y) {
    if (y > 0) out += '/';
    for (int x = 0; x < s.Width; ++x) {
      int index = s.BitsPerPixel == 8 ? s.Row(y)[x] : (s.Row(y)[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
      out += "0123456789abcdef"[index];
    }
  }
  return out;
}

TEST(BmpRleTest, DecodesOrRejectsCodes) {
  const RleCase cases[] = {
      {"delta moves right and up", false, 4, 2, {2, 1, 0, 2, 1, 1, 1, 3, 0, 1}, "0003/1100", nullptr},
      {"end of line leaves index 0", false, 4, 2, {1, 2, 0, 0, 4, 1, 0, 1}, "1111/2000", nullptr},
      {"RLE4 run alternates nibbles", true, 5, 1, {5, 0x12, 0, 1}, "12121", nullptr},
      {"RLE4 absolute run pads to a word", true, 5, 1, {0, 5, 0x12, 0x31, 0x20, 0, 0, 1}, "12312", nullptr},
      {"run passes the row end", false, 4, 1, {5, 1, 0, 1}, nullptr, "passes the end"},
      {"absolute run passes the row end", false, 4, 1, {0, 5, 1, 1, 1, 1, 1, 0, 0, 1}, nullptr,
       "passes the end"},
      {"delta leaves to the right", false, 4, 1, {0, 2, 5, 0, 0, 1}, nullptr, "leaves the bitmap"},
      {"delta leaves at the top", false, 4, 2, {0, 2, 0, 3, 0, 1}, nullptr, "leaves the bitmap"},
      {"pixels after the last row", false, 2, 1, {0, 0, 1, 1, 0, 1}, nullptr, "past the last row"},
      {"absolute run cut short", false, 4, 1, {0, 4, 1, 2}, nullptr, "ends inside the RLE"},
      {"RLE4 absolute run cut short", true, 5, 1, {0, 5, 0x12}, nullptr, "ends inside the RLE"},
      {"no end of bitmap", false, 4, 1, {2, 1}, nullptr, "ends inside the RLE"},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DibLayout request{.Width = c.Width, .Height = c.Height, .Bits = uint16_t(c.FourBit ? 4 : 8),
                 .Compression = uint32_t(c.FourBit ? 2 : 1), .Masks = {}, .PaletteEntries = 4};
    Bytes file = MakeBmp(request, c.Codes);
    if (c.Expected) {
      EXPECT_EQ(IndicesOf(DecodeBmp(file.data(), file.size())), c.Expected);
      continue;
    }
    try {
      DecodeBmp(file.data(), file.size());
      ADD_FAILURE() << "decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(c.Error), std::string::npos) << e.Message();
    }
  }
}

struct MalformedCase {
  const char* Name;
  const char* Fixture;
  std::function<void(Bytes&)> Break;
  const char* Error;
};

TEST(BmpMalformedTest, RaisesInvalidGraphicWithAReason) {
  const MalformedCase cases[] = {
      {"no file header", "bpp8.bmp", [](Bytes& b) { b.resize(10); }, "ends inside the file header"},
      {"wrong signature", "bpp8.bmp", [](Bytes& b) { b[1] = 'X'; }, "\"BM\""},
      {"unknown header size", "bpp8.bmp", [](Bytes& b) { Put32(b, kHeaderSize, 20); }, "not a bitmap header"},
      {"zero width", "bpp8.bmp", [](Bytes& b) { Put32(b, kWidth, 0); }, "empty or too large"},
      {"negative width", "bpp8.bmp", [](Bytes& b) { Put32(b, kWidth, uint32_t(-5)); }, "empty or too large"},
      {"zero height", "bpp8.bmp", [](Bytes& b) { Put32(b, kHeight, 0); }, "empty or too large"},
      {"most negative height", "bpp8.bmp", [](Bytes& b) { Put32(b, kHeight, 0x80000000u); },
       "empty or too large"},
      {"2^29 pixels", "bpp8.bmp",
       [](Bytes& b) {
         Put32(b, kWidth, 1u << 15);
         Put32(b, kHeight, 1u << 14);
       },
       "empty or too large"},
      {"7 bits a pixel", "bpp8.bmp", [](Bytes& b) { Put16(b, kBitCount, 7); }, "not a bitmap format"},
      {"JPEG compression", "bpp8.bmp", [](Bytes& b) { Put32(b, kCompression, 4); }, "not supported"},
      {"more colours than indices", "bpp8.bmp", [](Bytes& b) { Put32(b, kColoursUsed, 300); },
       "300 colours"},
      {"colour table past the end", "bpp8.bmp", [](Bytes& b) { Put32(b, kColoursUsed, 200); },
       "ends inside the colour table"},
      {"pixel offset past the end", "bpp8.bmp", [](Bytes& b) { Put32(b, kOffBits, 5000); }, "missing"},
      {"pixel offset inside the header", "bpp8.bmp", [](Bytes& b) { Put32(b, kOffBits, 30); },
       "points into the header"},
      {"pixels cut short", "bpp8.bmp", [](Bytes& b) { b.erase(b.end() - 4, b.end()); }, "ends inside the pixel data"},
      {"masks cut short", "rgb565.bmp", [](Bytes& b) { b.resize(60); }, "ends inside the colour masks"},
      {"masks with 24 bits", "rgb24.bmp", [](Bytes& b) { Put32(b, kCompression, 3); }, "colour masks with 24"},
      {"mask with a gap", "rgb565.bmp", [](Bytes& b) { Put32(b, kFirstMask, 0xF801); }, "not contiguous"},
      {"mask wider than the pixel", "rgb565.bmp", [](Bytes& b) { Put32(b, kFirstMask, 0x1F0000); },
       "does not fit"},
      {"RLE8 with 4 bits", "rle8.bmp", [](Bytes& b) { Put16(b, kBitCount, 4); }, "RLE8 compression with 4"},
      {"top-down RLE", "rle8.bmp", [](Bytes& b) { Put32(b, kHeight, uint32_t(-3)); }, "top-down"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes bytes = ReadFixture(c.Fixture);
    c.Break(bytes);
    try {
      DecodeBmp(bytes.data(), bytes.size());
      ADD_FAILURE() << "decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(c.Error), std::string::npos) << e.Message();
    }
  }
}

// Decodes or raises EInvalidGraphic; whatever decodes is consistent, and small pictures are
// read everywhere (corrupt RLE sizes can give millions of pixels, which are only sized).
void ExpectDecodesOrRejects(Surface (*decode)(const uint8_t*, size_t), const Bytes& bytes) {
  try {
    Surface s = decode(bytes.data(), bytes.size());
    ASSERT_FALSE(s.Empty());
    ASSERT_EQ(s.Stride, Surface::StrideFor(s.Width, s.BitsPerPixel));
    ASSERT_EQ(s.Data.size(), size_t(s.Stride) * size_t(s.Height));
    if (int64_t(s.Width) * s.Height > 4096) return;
    uint32_t sum = 0;
    for (int y = 0; y < s.Height; ++y)
      for (int x = 0; x < s.Width; ++x) sum += GetPixel(s, x, y);
    (void)sum;
  } catch (const EInvalidGraphic&) {
  }
}

// Each input is its own exact-size allocation so that the sanitizers see any read past it.
TEST(BmpFuzzTest, TruncatedAndCorruptedFilesDecodeOrRaise) {
  std::vector<Bytes> files;
  for (const Fixture& f : kFixtures) files.push_back(ReadFixture(f.File));

  for (const Bytes& file : files) {
    for (size_t length = 0; length < file.size(); ++length) {
      ExpectDecodesOrRejects(DecodeBmp, Bytes(file.begin(), file.begin() + ptrdiff_t(length)));
      if (length >= 14) ExpectDecodesOrRejects(DecodeDib, Bytes(file.begin() + 14, file.begin() + ptrdiff_t(length)));
    }
  }

  std::mt19937 random(20240611);
  for (int round = 0; round < 4000; ++round) {
    Bytes bytes = files[size_t(round) % files.size()];
    int changes = 1 + int(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // Half the changes hit the headers, where a single byte matters most.
      size_t range = (random() & 1) ? std::min<size_t>(bytes.size(), 70) : bytes.size();
      bytes[random() % range] = uint8_t(random());
    }
    ExpectDecodesOrRejects(DecodeBmp, bytes);
    ExpectDecodesOrRejects(DecodeDib, Bytes(bytes.begin() + 14, bytes.end()));
  }
}

}  // namespace

// The size a header claims is approved before the pixels are allocated, so a refusal costs
// nothing: rle8_huge.bmp is 60 bytes claiming 16384 x 16384.
TEST(BmpDecodeTest, TheSizeIsApprovedBeforeThePixelsAreAllocated) {
  const std::pair<const char*, std::pair<int, int>> cases[] = {{"rle8_huge.bmp", {16384, 16384}},
                                                               {"bpp8.bmp", {5, 3}}};
  for (const auto& [file, size] : cases) {
    SCOPED_TRACE(file);
    Bytes bytes = ReadFixture(file);
    std::pair<int, int> heard;
    auto refuse = [&](int width, int height) {
      heard = {width, height};
      throw EInvalidGraphic("refused");
    };
    EXPECT_THROW(DecodeBmp(bytes.data(), bytes.size(), refuse), EInvalidGraphic);
    EXPECT_EQ(heard, size);
    EXPECT_THROW(DecodeDib(bytes.data() + 14, bytes.size() - 14, refuse), EInvalidGraphic);
  }
}
