// Resources embedded by vog_add_resources: lookup by module, type and name, misses, and bitmaps
// loaded from .bmp and packed-DIB resources.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "raster/Surface.h"
#include "support/PixelAssert.h"
#include "vcl/Resources.h"

using namespace vcl;
using raster::RgbToPixel;
using test::PixelIs;

namespace {

const char* const kLibrary = VOG_LIB_DIR "/libvogrestest.so";

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(FLibrary, nullptr); }
  void TearDown() override { FreeLibrary(FLibrary); }

  HMODULE FLibrary = LoadLibrary(kLibrary);
};

TEST_F(ResourcesTest, FoundByTypeAndNameInAnyCase) {
  struct Case {
    const char* Type;
    const char* Name;
    uint32_t Size;
    const char* Start;
  };
  const Case cases[] = {
      {"WAVE", "Click", 204, "RIFF"},  {"wave", "CLICK", 204, "RIFF"}, {"Wave", "float", 60, "RIFF"},
      {RT_BITMAP, "square", 70, "BM"}, {RT_RCDATA, "Greeting", 5, "Hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " " + c.Name);
    HRSRC resource = FindResource(FLibrary, c.Name, c.Type);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(SizeofResource(FLibrary, resource), c.Size);
    const void* data = LockResource(LoadResource(FLibrary, resource));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, c.Start, std::strlen(c.Start)), 0);
    const auto bytes = ResourceBytes(FLibrary, c.Name, c.Type);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->data(), data);
    EXPECT_EQ(bytes->size(), c.Size);
  }
}

TEST_F(ResourcesTest, MissesFindNothing) {
  EXPECT_EQ(FindResource(FLibrary, "SQUARE", "WAVE"), nullptr) << "right name, wrong type";
  EXPECT_EQ(FindResource(FLibrary, "SQUARE", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource(FLibrary, "CIRCLE", RT_BITMAP), nullptr);
  EXPECT_EQ(FindResource(FLibrary, "", RT_BITMAP), nullptr);
  EXPECT_EQ(FindResource(LoadLibrary("user32.dll"), "SQUARE", RT_BITMAP), nullptr);
  EXPECT_FALSE(ResourceBytes(FLibrary, "CIRCLE", RT_BITMAP));
  EXPECT_EQ(LoadResource(FLibrary, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(FLibrary, nullptr), 0u);
}

TEST_F(ResourcesTest, TheProgramDoesNotBorrowALibrarysTable) {
  // Loaded into the global scope, the library's table is what a plain dlsym on the program finds.
  void* global = dlopen(kLibrary, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(FindResource(nullptr, "Click", "WAVE"), nullptr);
  EXPECT_EQ(FindResource(GetModuleHandle(nullptr), "Click", "WAVE"), nullptr);
  EXPECT_EQ(FindResource(GetModuleHandle(VOG_PLATFORM_LIBRARY), "Click", "WAVE"), nullptr);
  dlclose(global);
}

TEST_F(ResourcesTest, BitmapsLoadFromFilesAndPackedDibs) {
  const std::pair<const char*, TPixelFormat> resources[] = {{"SQUARE", TPixelFormat::pf24bit},
                                                            {"packed", TPixelFormat::pf8bit}};
  for (auto [name, format] : resources) {
    SCOPED_TRACE(name);
    TBitmap bitmap;
    LoadBitmapResource(bitmap, FLibrary, name);
    ASSERT_EQ(bitmap.Width(), 2);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.PixelFormat(), format);
    EXPECT_TRUE(PixelIs(bitmap.Pixels(), 0, 0, RgbToPixel(0x0000FF)));
    EXPECT_TRUE(PixelIs(bitmap.Pixels(), 1, 0, RgbToPixel(0x00FF00)));
    EXPECT_TRUE(PixelIs(bitmap.Pixels(), 0, 1, RgbToPixel(0xFF0000)));
    EXPECT_TRUE(PixelIs(bitmap.Pixels(), 1, 1, RgbToPixel(0xFFFFFF)));
  }
}

TEST_F(ResourcesTest, AMissingOrBrokenBitmapLeavesTheBitmapAlone) {
  TBitmap bitmap;
  bitmap.SetSize(5, 3);
  EXPECT_THROW(LoadBitmapResource(bitmap, FLibrary, "CIRCLE"), EResNotFound);
  EXPECT_THROW(LoadBitmapResource(bitmap, FLibrary, "GREETING"), EResNotFound) << "raw data is no bitmap resource";
  EXPECT_THROW(LoadBitmapResource(bitmap, FLibrary, "NOTABITMAP"), EInvalidGraphic);
  EXPECT_EQ(bitmap.Width(), 5);
  EXPECT_EQ(bitmap.Height(), 3);
}

}  // namespace
