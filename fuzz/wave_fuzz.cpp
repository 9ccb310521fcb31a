// Wave files: the reader keeps every length inside the stream, and a sound played from the file
// reaches the desktop exactly when the reader finds it playable, with all of its samples.
#include <memory>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "backend/headless/HeadlessDesktop.h"
#include "media/Wave.h"
#include "vcl/MMSystem.h"

using namespace vcl;

namespace {

std::unique_ptr<vogfuzz::MemoryFile> Input;
backend::HeadlessDesktop* Desktop = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vogfuzz::StartTarget();
  Input = std::make_unique<vogfuzz::MemoryFile>();
  auto desktop = std::make_unique<backend::HeadlessDesktop>();
  Desktop = desktop.get();
  backend::ReplaceDesktop(std::move(desktop));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const media::WaveInfo info = media::ReadWave(std::span<const uint8_t>(data, size));
  if (info.Playable()) {
    vogfuzz::Require(info.DataOffset <= size && info.DataSize <= size - info.DataOffset,
                     "the samples reach past the stream");
    const media::WaveFormat& f = info.Format;
    vogfuzz::Require(f.FormatTag == media::kWaveFormatPcm && (f.BitsPerSample == 8 || f.BitsPerSample == 16) &&
                         f.Channels > 0 && f.SamplesPerSec > 0,
                     "a playable wave is not 8- or 16-bit PCM");
  }
  Desktop->ClearSounds();
  const bool played = sndPlaySound(Input->Hold(data, size).c_str(), SND_ASYNC);
  vogfuzz::Require(played == info.Playable(), played ? "an unplayable wave played" : "a playable wave did not play");
  if (played)
    vogfuzz::Require(Desktop->Sounds().size() == 1 && Desktop->Sounds()[0].Bytes == info.DataSize,
                     "the desktop did not get the wave's samples");
  return 0;
}
