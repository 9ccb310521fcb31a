// The runtime package as a host sees it: loaded with dlopen, initialised, registered, and
// read for its resources, in a program that links the package as well.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

#include "media/Wave.h"
#include "vcl/DesignIntf.h"
#include "vcl/Packages.h"
#include "vcl/Resources.h"
#include "vogLayeredWindow.h"
#include "vogPack4.h"

using namespace vcl;

namespace {

class PackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Package = new TPackage(std::string(VOG_LIB_DIR) + "/libvogPack4.so"); }
  static void TearDownTestSuite() {
    delete Package;
    Package = nullptr;
  }
  template <class F>
  static F Entry(const char* name) {
    auto f = reinterpret_cast<F>(Package->Symbol(name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  static HMODULE Module() { return ModuleOfAddress(Package->Symbol("Initialize")); }
  static inline TPackage* Package = nullptr;
};

// The program links the package too, so the modules have started before any host loads it.
void ExpectModulesRunningOnce() {
  for (const auto& module : vog::PackageModules()) {
    EXPECT_TRUE(module.Initialized) << module.Name;
    EXPECT_EQ(module.Runs, 1) << module.Name;
  }
  EXPECT_TRUE(vog::IsLayeredWindowCapablePlatform());
}

TEST_F(PackageTest, InitialisesEachModuleOnceAndRegistersItsPage) {
  auto initialize = Entry<void (*)()>("Initialize");
  auto finalize = Entry<void (*)()>("Finalize");
  initialize();  // the library and TPackage ran it already
  initialize();
  ExpectModulesRunningOnce();
  finalize();
  finalize();
  ExpectModulesRunningOnce();
  EXPECT_EQ(std::string(vog::PackageModules().back().Name), "vogRegister");
  Entry<void (*)()>("Register")();
  const auto& palette = ComponentPalette();
  auto page = std::find_if(palette.begin(), palette.end(), [](const TPalettePage& p) { return p.Name == "Solvane"; });
  ASSERT_NE(page, palette.end());
  for (const TMetaClass* cls : page->Classes) {
    TBitmap icon;
    EXPECT_NO_THROW(LoadBitmapResource(icon, Module(), UpperCase(cls->Name))) << cls->Name;
  }
}

TEST_F(PackageTest, AHostThatLetsThePackageGoLeavesTheLinkedModulesRunning) {
  const std::string file = std::string(VOG_LIB_DIR) + "/libvogPack4.so";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    delete new TPackage(file);
    ExpectModulesRunningOnce();
  }
}

TEST_F(PackageTest, PaletteBitmapsAreSixteenColourPicturesOfTheirSize) {
  const std::pair<const char*, int> bitmaps[] = {{"TVOGBUTTON", 24},        {"TVOGBUTTONBOX", 22}, {"TVOGIMAGE", 24},
                                                 {"TVOGLAYEREDWINDOW", 22}, {"TVOGMONITORRES", 24}, {"TVOGSCROLLTEXT", 24}};
  for (auto [name, size] : bitmaps) {
    TBitmap icon;
    LoadBitmapResource(icon, Module(), name);
    EXPECT_EQ(icon.Width(), size) << name;
    EXPECT_EQ(icon.Height(), size) << name;
    EXPECT_EQ(icon.PixelFormat(), TPixelFormat::pf4bit) << name;
  }
}

TEST_F(PackageTest, TheClickSoundHasItsChunkLayout) {
  auto bytes = ResourceBytes(Module(), "VOGCLICK", "WAVE");
  ASSERT_TRUE(bytes);
  const uint8_t* d = bytes->data();
  auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, d + at, 4); return v; };
  ASSERT_EQ(bytes->size(), 204u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d), 4), "RIFF");
  EXPECT_EQ(u32(4), 196u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 8), 8), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 36), 4), "fact");
  EXPECT_EQ(u32(40), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 48), 4), "data");
  EXPECT_EQ(u32(52), 148u);
  media::WaveInfo info = media::ReadWave(*bytes);
  ASSERT_TRUE(info.Playable()) << info.Problem;
  EXPECT_EQ(info.Format.FormatTag, 1);
  EXPECT_EQ(info.Format.Channels, 1);
  EXPECT_EQ(info.Format.SamplesPerSec, 22050u);
  EXPECT_EQ(info.Format.AvgBytesPerSec, 44100u);
  EXPECT_EQ(info.Format.BlockAlign, 2);
  EXPECT_EQ(info.Format.BitsPerSample, 16);
  EXPECT_EQ(info.DataSize, 148u);
}

TEST_F(PackageTest, VersionIsOneZeroZeroZero) {
  auto bytes = ResourceBytes(Module(), "1", "#16");
  ASSERT_TRUE(bytes);
  uint32_t fields[6];
  std::memcpy(fields, bytes->data(), sizeof fields);
  EXPECT_EQ(fields[0], 0xFEEF04BDu);
  EXPECT_EQ(fields[2], 0x00010000u);  // file version 1.0
  EXPECT_EQ(fields[3], 0u);           // .0.0
  EXPECT_EQ(fields[4], 0x00010000u);  // product version 1.0
  EXPECT_EQ(fields[5], 0u);
}

// Hosts list a package by its description; a library without one has an empty description.
TEST_F(PackageTest, HostsReadTheDescriptionOfThePackage) {
  EXPECT_EQ(Package->Description(), "Solvane Control Pack");
  EXPECT_EQ(Package->Module(), Module());
  TPackage plain(std::string(VOG_LIB_DIR) + "/libvcl.so");
  EXPECT_EQ(plain.Description(), "");
}

}  // namespace
