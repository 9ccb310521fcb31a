// Sound output over the headless desktop: waves from module resources, files and memory reach the
// desktop whole and under the name given; unplayable or missing ones play and stop nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DesktopScope.h"
#include "vcl/Classes.h"
#include "vcl/MMSystem.h"

using namespace vcl;
using test::DesktopScope;

namespace {

const std::string kFixtures = std::string(VOG_SOURCE_DIR) + "/tests/resources/";
constexpr size_t kClickSamples = 148;  // bytes in the data chunk of click.wav

class MMSystemTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(FLibrary, nullptr); }
  void TearDown() override { FreeLibrary(FLibrary); }

  const std::vector<backend::PlayedSound>& Sounds() { return FScope.Desktop().Sounds(); }
  size_t Stops() { return FScope.Desktop().SoundStops(); }

  DesktopScope FScope;
  HMODULE FLibrary = LoadLibrary(VOG_LIB_DIR "/libvogrestest.so");
};

TEST_F(MMSystemTest, ADefaultClickStopsThePreviousSoundAndPlaysTheResource) {
  EXPECT_TRUE(PlaySound(nullptr, FLibrary, 0));
  EXPECT_TRUE(PlaySound("CLICK", FLibrary, SND_RESOURCE | SND_ASYNC));
  EXPECT_EQ(Stops(), 1u);
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(Sounds()[0].Name, "CLICK");
  EXPECT_EQ(Sounds()[0].Bytes, kClickSamples);
}

TEST_F(MMSystemTest, UnplayableOrMissingWavesPlayAndStopNothing) {
  EXPECT_FALSE(PlaySound("FLOAT", FLibrary, SND_RESOURCE | SND_ASYNC)) << "32-bit float samples";
  EXPECT_FALSE(PlaySound("NOSUCH", FLibrary, SND_RESOURCE));
  EXPECT_FALSE(PlaySound("SQUARE", FLibrary, SND_RESOURCE)) << "a bitmap, not a WAVE resource";
  EXPECT_FALSE(PlaySound("Click", nullptr, SND_RESOURCE)) << "the program has no resources";
  EXPECT_FALSE(PlaySound((kFixtures + "float.wav").c_str(), nullptr, SND_FILENAME));
  EXPECT_FALSE(PlaySound((kFixtures + "missing.wav").c_str(), nullptr, SND_FILENAME | SND_NODEFAULT));
  EXPECT_FALSE(PlaySound(kFixtures.c_str(), nullptr, SND_FILENAME)) << "a directory";
  EXPECT_FALSE(PlaySound((kFixtures + "greeting.txt").c_str(), nullptr, SND_FILENAME));
  EXPECT_FALSE(sndPlaySound((kFixtures + "missing.wav").c_str(), SND_ASYNC));
  const char notRiff[] = "RIFX\x04\0\0\0WAVE";
  EXPECT_FALSE(PlaySound(notRiff, nullptr, SND_MEMORY));
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Stops(), 0u);
}

TEST_F(MMSystemTest, FilesAndMemoryImagesPlayWhole) {
  const std::string file = kFixtures + "click.wav";
  EXPECT_TRUE(PlaySound(file.c_str(), nullptr, SND_FILENAME | SND_SYNC));
  EXPECT_TRUE(sndPlaySound(file.c_str(), SND_ASYNC));
  const std::vector<uint8_t> image = ReadFileBytes(file);
  EXPECT_TRUE(PlaySound(reinterpret_cast<const char*>(image.data()), nullptr, SND_MEMORY | SND_ASYNC));
  ASSERT_EQ(Sounds().size(), 3u);
  EXPECT_EQ(Sounds()[0].Name, file);
  EXPECT_EQ(Sounds()[1].Name, file);
  EXPECT_EQ(Sounds()[2].Name, "") << "a memory image has no name";
  for (const backend::PlayedSound& s : Sounds()) EXPECT_EQ(s.Bytes, kClickSamples);
}

TEST_F(MMSystemTest, StoppingTakesANullNameOrPurge) {
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
  EXPECT_TRUE(PlaySound("CLICK", FLibrary, SND_PURGE));
  EXPECT_EQ(Stops(), 2u);
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
