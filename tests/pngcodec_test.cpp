// PNG through libpng: round trips from every surface format, decoding of the colour types
// the encoder never writes (built here by hand), broken files and the file helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "raster/PngCodec.h"
#include "support/PixelAssert.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace vcl::raster;
using vcl::test::RawPixelIs;
using vcl::test::SurfacesEqual;

namespace {

using Bytes = std::vector<uint8_t>;

// A 7x3 surface of the given format painted with a colour per pixel; 32 bits also get
// an alpha per pixel.
Surface Painted(int bitsPerPixel) {
  Surface s;
  Allocate(s, 7, 3, bitsPerPixel);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      SetPixel(s, x, y, RgbToPixel(uint32_t(x * 0x2A1B0C + y * 0x0C3B6F)));
      if (bitsPerPixel == 32) s.Row32(y)[x] = (s.Row32(y)[x] & 0xFFFFFF) | (uint32_t(x * 30 + y * 7) << 24);
    }
  return s;
}

class PngRoundTripTest : public ::testing::TestWithParam<int> {};

TEST_P(PngRoundTripTest, RgbKeepsEveryColourAndIsOpaque) {
  Surface original = Painted(GetParam());
  Bytes png = EncodePng(original);
  Surface decoded = DecodePng(png.data(), png.size());
  ASSERT_EQ(decoded.BitsPerPixel, 32);
  EXPECT_TRUE(SurfacesEqual(decoded, original));
  for (int y = 0; y < decoded.Height; ++y)
    for (int x = 0; x < decoded.Width; ++x)
      ASSERT_TRUE(RawPixelIs(decoded, x, y, GetPixel(original, x, y)));
}

INSTANTIATE_TEST_SUITE_P(Formats, PngRoundTripTest, ::testing::Values(1, 4, 8, 16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "bit";
                         });

TEST(PngCodecTest, RgbaKeepsTheAlphaByte) {
  Surface original = Painted(32);
  Bytes png = EncodePng(original, PngChannels::Rgba);
  Surface decoded = DecodePng(png.data(), png.size());
  EXPECT_EQ(decoded.Data, original.Data);
}

TEST(PngCodecTest, RejectsSurfacesWithoutPixels) {
  Surface empty;
  EXPECT_THROW(EncodePng(empty), EInvalidGraphicOperation);
}

// PNG files written byte by hand: chunks with their CRC, the image data as a zlib stream
// of stored (uncompressed) deflate blocks.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutBe32(Bytes& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void AppendChunk(Bytes& png, const char* type, const Bytes& data) {
  PutBe32(png, uint32_t(data.size()));
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBe32(png, Crc32(png.data() + start, png.size() - start));
}

Bytes StoredZlib(const Bytes& raw) {
  Bytes z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  size_t pos = 0;
  do {
    size_t n = std::min<size_t>(raw.size() - pos, 65535);
    bool last = pos + n == raw.size();
    z.insert(z.end(), {uint8_t(last), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + ptrdiff_t(pos), raw.begin() + ptrdiff_t(pos + n));
    pos += n;
  } while (pos < raw.size());
  PutBe32(z, (b << 16) | a);
  return z;
}

struct PngSpec {
  uint32_t Width;
  uint32_t Height;
  uint8_t Depth;
  uint8_t ColourType;
  std::vector<Bytes> Rows;  // unfiltered; may hold fewer rows than Height
  Bytes Palette;            // PLTE, when not empty
  Bytes Transparency;       // tRNS, when not empty
};

Bytes MakePng(const PngSpec& p) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBe32(header, p.Width);
  PutBe32(header, p.Height);
  header.insert(header.end(), {p.Depth, p.ColourType, 0, 0, 0});
  AppendChunk(png, "IHDR", header);
  if (!p.Palette.empty()) AppendChunk(png, "PLTE", p.Palette);
  if (!p.Transparency.empty()) AppendChunk(png, "tRNS", p.Transparency);
  Bytes filtered;
  for (const Bytes& row : p.Rows) {
    filtered.push_back(0);  // filter type None
    filtered.insert(filtered.end(), row.begin(), row.end());
  }
  AppendChunk(png, "IDAT", StoredZlib(filtered));
  AppendChunk(png, "IEND", {});
  return png;
}

struct ColourTypeCase {
  const char* Name;
  PngSpec Png;
  std::vector<uint32_t> Expected;  // stored pixels, left to right
};

TEST(PngDecodeTest, EveryColourTypeBecomesBgra) {
  const ColourTypeCase cases[] = {
      {"grey 8", {2, 1, 8, 0, {{0x00, 0x80}}, {}, {}}, {0xFF000000, 0xFF808080}},
      {"grey 1", {3, 1, 1, 0, {{0xA0}}, {}, {}}, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
      {"grey with alpha", {1, 1, 8, 4, {{0x40, 0x80}}, {}, {}}, {0x80404040}},
      {"grey colour key", {2, 1, 8, 0, {{0x00, 0x05}}, {}, {0x00, 0x05}}, {0xFF000000, 0x00050505}},
      {"palette 2 with transparency",
       {2, 1, 2, 3, {{0x10}}, {0xFF, 0, 0, 0, 0, 0xFF}, {0x00}},
       {0x00FF0000, 0xFF0000FF}},
      {"RGB 16", {1, 1, 16, 2, {{0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01}}, {}, {}}, {0xFFFF8000}},
      {"RGB colour key", {2, 1, 8, 2, {{0, 0, 0, 9, 9, 9}}, {}, {0, 0, 0, 0, 0, 0}}, {0x00000000, 0xFF090909}},
      {"RGBA", {1, 1, 8, 6, {{1, 2, 3, 4}}, {}, {}}, {0x04010203}},
  };
  for (const ColourTypeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes png = MakePng(c.Png);
    Surface s = DecodePng(png.data(), png.size());
    ASSERT_EQ(s.Width, int(c.Expected.size()));
    ASSERT_EQ(s.Height, 1);
    for (int x = 0; x < s.Width; ++x) EXPECT_TRUE(RawPixelIs(s, x, 0, c.Expected[size_t(x)]));
  }
}

TEST(PngDecodeTest, BrokenFilesRaiseInvalidGraphic) {
  const PngSpec valid = {2, 1, 8, 0, {{1, 2}}, {}, {}};
  Bytes badSignature = MakePng(valid);
  badSignature[1] = 'Q';
  Bytes badHeaderCrc = MakePng(valid);
  badHeaderCrc[29] ^= 1;
  Bytes notZlib = MakePng(valid);
  notZlib[41] = 0xFF;  // the first zlib byte inside IDAT
  PngSpec zeroWidth = valid;
  zeroWidth.Width = 0;
  PngSpec badDepth = valid;
  badDepth.Depth = 3;
  PngSpec shortRows = valid;
  shortRows.Height = 2;  // but one row of image data
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"bad signature", badSignature},
      {"header CRC", badHeaderCrc},
      {"image data not zlib", notZlib},
      {"zero width", MakePng(zeroWidth)},
      {"bit depth 3", MakePng(badDepth)},
      {"too few rows", MakePng(shortRows)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    try {
      DecodePng(bytes.data(), bytes.size());
      ADD_FAILURE() << "decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message().rfind("Invalid PNG picture: ", 0), 0u) << e.Message();
    }
  }
}

// Every cut of a valid file is missing at least the end chunk and must be refused; random
// corruptions may decode (ancillary damage) or be refused, never crash.
TEST(PngDecodeTest, TruncatedAndCorruptedFilesRaise) {
  Bytes png = EncodePng(Painted(32), PngChannels::Rgba);
  for (size_t length = 0; length < png.size(); ++length) {
    Bytes cut(png.begin(), png.begin() + ptrdiff_t(length));
    EXPECT_THROW(DecodePng(cut.data(), cut.size()), EInvalidGraphic) << "length " << length;
  }
  std::mt19937 random(7);
  for (int round = 0; round < 1000; ++round) {
    Bytes bytes = png;
    bytes[random() % bytes.size()] = uint8_t(random());
    try {
      Surface s = DecodePng(bytes.data(), bytes.size());
      EXPECT_EQ(s.Data.size(), size_t(s.Stride) * size_t(s.Height));
    } catch (const EInvalidGraphic&) {
    }
  }
}

TEST(PngFileTest, SavesAndLoads) {
  std::filesystem::path folder = std::filesystem::path(VOG_TEST_OUTPUT) / "pngcodec";
  std::filesystem::create_directories(folder);
  std::string path = (folder / "saved.png").string();
  Surface original = Painted(24);
  SavePngFile(original, path);
  EXPECT_TRUE(SurfacesEqual(LoadPngFile(path), original));

  EXPECT_THROW(LoadPngFile((folder / "missing.png").string()), EFOpenError);
  EXPECT_THROW(SavePngFile(original, (folder / "no-such-folder" / "x.png").string()), EFCreateError);
}

}  // namespace

// The size is approved, and the pixels allocated, only once the compressed data present could
// hold that many pixels: a file claiming 10000 x 10000 with one row of data is refused before.
TEST(PngDecodeTest, TheSizeIsApprovedOnlyWhenTheCompressedDataCouldHoldIt) {
  struct Case {
    const char* Name;
    Bytes Png;
    bool Approved;
  };
  const Case cases[] = {
      {"one row of a huge picture", MakePng({10000, 10000, 8, 6, {Bytes(40000, 7)}, {}, {}}), false},
      {"a whole picture", MakePng({2, 1, 8, 0, {{1, 2}}, {}, {}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::pair<int, int>> heard;
    auto refuse = [&](int width, int height) {
      heard.emplace_back(width, height);
      throw EInvalidGraphic("refused");
    };
    try {
      DecodePng(c.Png.data(), c.Png.size(), refuse);
      ADD_FAILURE() << "decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), c.Approved ? "refused" : "Invalid PNG picture: 40012 bytes of compressed data cannot "
                                                    "hold a 10000x10000 picture: the data is truncated");
    }
    EXPECT_EQ(heard.size(), c.Approved ? 1u : 0u);
  }
}
