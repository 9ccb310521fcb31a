#include "support/PixelAssert.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "raster/PngCodec.h"
#include "vcl/SysUtils.h"

namespace vcl::test {

using raster::Pixel;
using raster::Surface;

namespace {

std::string Hex(uint32_t v) { return Format("0x%08X", v); }

std::string Size(const Surface& s) { return Format("%dx%d", s.Width, s.Height); }

std::string CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  return name;
}

// The largest difference of the red, green and blue channels.
int ChannelDistance(Pixel a, Pixel b) {
  int largest = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    largest = std::max(largest, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return largest;
}

std::string KeepActual(const Surface& actual) {
  if (actual.Empty()) return "the actual picture is empty";
  try {
    return "actual picture written to " + SaveTestPicture(actual);
  } catch (const std::exception& e) {
    return std::string("the actual picture could not be written: ") + e.what();
  }
}

}  // namespace

::testing::AssertionResult PixelIs(const Surface& s, int x, int y, Pixel expected) {
  if (x < 0 || y < 0 || x >= s.Width || y >= s.Height)
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the " << Size(s)
                                         << " surface";
  Pixel actual = raster::GetPixel(s, x, y);
  if ((actual & 0xFFFFFFu) == (expected & 0xFFFFFFu)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Hex(actual)
                                       << ", expected " << Hex(expected | 0xFF000000u)
                                       << " (alpha not compared)";
}

::testing::AssertionResult RawPixelIs(const Surface& s, int x, int y, uint32_t expected) {
  if (s.BitsPerPixel != 32)
    return ::testing::AssertionFailure() << "RawPixelIs needs a 32-bit surface, this one has "
                                         << s.BitsPerPixel << " bits a pixel";
  if (x < 0 || y < 0 || x >= s.Width || y >= s.Height)
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the " << Size(s)
                                         << " surface";
  uint32_t actual = s.Row32(y)[x];
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "stored pixel (" << x << ", " << y << ") is " << Hex(actual)
                                       << ", expected " << Hex(expected);
}

::testing::AssertionResult SurfacesEqual(const Surface& actual, const Surface& expected, int tolerance) {
  if (actual.Width != expected.Width || actual.Height != expected.Height)
    return ::testing::AssertionFailure() << "the picture is " << Size(actual) << ", expected "
                                         << Size(expected) << "; " << KeepActual(actual);
  long differing = 0;
  int largest = 0, firstX = 0, firstY = 0;
  for (int y = 0; y < actual.Height; ++y) {
    for (int x = 0; x < actual.Width; ++x) {
      int distance = ChannelDistance(raster::GetPixel(actual, x, y), raster::GetPixel(expected, x, y));
      if (distance <= tolerance) continue;
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
      }
      largest = std::max(largest, distance);
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " of " << long(actual.Width) * actual.Height << " pixels differ by more than "
         << tolerance << " (largest channel difference " << largest << "); first at (" << firstX << ", "
         << firstY << "): " << Hex(raster::GetPixel(actual, firstX, firstY)) << ", expected "
         << Hex(raster::GetPixel(expected, firstX, firstY)) << "; " << KeepActual(actual);
}

std::string SaveTestPicture(const Surface& s) {
  static std::map<std::string, int> picturesPerTest;
  std::string name = CurrentTestName();
  int number = ++picturesPerTest[name];
  if (number > 1) name.append(1, '-').append(std::to_string(number));
  std::filesystem::path folder(VOG_TEST_OUTPUT);
  std::filesystem::create_directories(folder);
  std::string path = (folder / (name + ".png")).string();
  raster::SavePngFile(s, path);
  return path;
}

}  // namespace vcl::test
