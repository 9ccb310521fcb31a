// Sound output through SDL's audio queue: the audio subsystem and a device are opened on the first
// sound, in the wave's own format (a device in another format is reopened). A sound that cannot be
// played (no device, SDL refuses the format) is dropped silently, as a failing sound must be: while
// there is no sound server and no playback device SDL is not asked at all (its ALSA driver writes
// its complaints to stderr), and a failed start is not tried again until the devices change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/Wave.h"

namespace vcl::backend::sdl {

class Sound {
 public:
  Sound() = default;
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Stops what plays, then queues the samples of a playable RIFF/WAVE stream; an empty stream only
  // stops, and a stream that cannot be played changes nothing.
  void Play(const std::vector<uint8_t>& wave);

 private:
  bool OpenFor(const media::WaveFormat& format);
  void Stop();
  void CloseDevice();

  bool audioStarted_ = false;
  std::optional<std::string> failedWith_;  // the outlets SDL last failed to play on
  uint32_t device_ = 0;
  media::WaveFormat deviceFormat_;
};

}  // namespace vcl::backend::sdl
