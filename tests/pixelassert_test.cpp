// The pixel assertions every picture test relies on: what they compare, what they say,
// and the PNG a failed picture comparison leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "raster/PngCodec.h"
#include "support/PixelAssert.h"

using namespace vcl::raster;
using vcl::test::PixelIs;
using vcl::test::RawPixelIs;
using vcl::test::SurfacesEqual;

namespace {

Surface Filled(int bitsPerPixel, Pixel colour) {
  Surface s;
  Allocate(s, 4, 3, bitsPerPixel);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) SetPixel(s, x, y, colour);
  return s;
}

std::string Message(const ::testing::AssertionResult& r) { return r.message(); }

std::string WrittenPath(const ::testing::AssertionResult& r) {
  const std::string marker = "actual picture written to ";
  std::string message = r.message();
  size_t at = message.find(marker);
  return at == std::string::npos ? std::string() : message.substr(at + marker.size());
}

TEST(PixelAssertTest, PixelIsComparesColourOnly) {
  Surface s = Filled(32, 0xFF102030);
  s.Row32(1)[2] = 0x00102030;
  EXPECT_TRUE(PixelIs(s, 2, 1, 0xFF102030));
  EXPECT_TRUE(PixelIs(s, 2, 1, 0x00102030));

  ::testing::AssertionResult wrong = PixelIs(s, 2, 1, 0xFF102031);
  EXPECT_FALSE(wrong);
  EXPECT_NE(Message(wrong).find("pixel (2, 1) is 0xFF102030, expected 0xFF102031"), std::string::npos)
      << Message(wrong);
  // Outside points must not pass as the white GetPixel gives there.
  EXPECT_FALSE(PixelIs(Filled(24, 0xFFFFFFFF), 4, 0, 0xFFFFFFFF));
}

TEST(PixelAssertTest, RawPixelIsComparesTheStoredValue) {
  Surface s = Filled(32, 0xFF102030);
  s.Row32(0)[0] = 0x80102030;
  EXPECT_TRUE(RawPixelIs(s, 0, 0, 0x80102030));
  EXPECT_FALSE(RawPixelIs(s, 0, 0, 0xFF102030));
  EXPECT_FALSE(RawPixelIs(Filled(24, 0xFF102030), 0, 0, 0xFF102030));
}

TEST(PixelAssertTest, SurfacesEqualHonoursToleranceAcrossFormats) {
  Surface expected = Filled(24, 0xFF102030);
  Surface actual = Filled(32, 0xFF102030);
  actual.Row32(2)[3] = 0x00132030;  // red off by 3, alpha ignored
  EXPECT_TRUE(SurfacesEqual(actual, expected, 3));
  ::testing::AssertionResult strict = SurfacesEqual(actual, expected, 2);
  EXPECT_FALSE(strict);
  EXPECT_NE(Message(strict).find("1 of 12 pixels"), std::string::npos) << Message(strict);
  EXPECT_NE(Message(strict).find("first at (3, 2)"), std::string::npos) << Message(strict);
}

TEST(PixelAssertTest, FailedComparisonWritesTheActualPicture) {
  Surface expected = Filled(24, 0xFF000000);
  Surface actual = Filled(24, 0xFFFF0000);
  ::testing::AssertionResult first = SurfacesEqual(actual, expected);
  std::string path = WrittenPath(first);
  ASSERT_FALSE(path.empty()) << Message(first);
  EXPECT_EQ(std::filesystem::path(path).filename(), "PixelAssertTest.FailedComparisonWritesTheActualPicture.png");
  EXPECT_TRUE(SurfacesEqual(LoadPngFile(path), actual));

  Surface smaller;
  Allocate(smaller, 2, 2, 24);
  ::testing::AssertionResult second = SurfacesEqual(smaller, expected);
  EXPECT_NE(Message(second).find("is 2x2, expected 4x3"), std::string::npos) << Message(second);
  EXPECT_EQ(std::filesystem::path(WrittenPath(second)).filename(),
            "PixelAssertTest.FailedComparisonWritesTheActualPicture-2.png");
}

}  // namespace
