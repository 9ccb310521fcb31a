#include "backend/sdl/SdlSound.h"

#include <SDL.h>

#include <algorithm>

namespace vcl::backend::sdl {

namespace {

bool SameFormat(const media::WaveFormat& a, const media::WaveFormat& b) {
  return a.Channels == b.Channels && a.SamplesPerSec == b.SamplesPerSec && a.BitsPerSample == b.BitsPerSample;
}

}  // namespace

Sound::~Sound() {
  CloseDevice();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sound::CloseDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool Sound::OpenFor(const media::WaveFormat& format) {
  if (device_ && SameFormat(format, deviceFormat_)) return true;
  CloseDevice();
  if (audioUnavailable_) return false;
  if (!audioStarted_) {
    // Without a sound server the default drivers fail; that does not change while we run.
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    audioUnavailable_ = !audioStarted_;
    if (audioUnavailable_) return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = int(std::min<uint32_t>(format.SamplesPerSec, INT32_MAX));
  wanted.format = format.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  wanted.channels = uint8_t(std::min<uint16_t>(format.Channels, UINT8_MAX));
  wanted.samples = 1024;
  // SDL converts to what the device takes; the queue keeps the wave's own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  deviceFormat_ = format;
  return device_ != 0;
}

void Sound::Stop() {
  if (device_) SDL_ClearQueuedAudio(device_);
}

void Sound::Play(const std::vector<uint8_t>& wave) {
  if (wave.empty()) {
    Stop();
    return;
  }
  const media::WaveInfo info = media::ReadWave(wave);
  if (!info.Playable()) return;
  Stop();
  if (!OpenFor(info.Format)) return;
  // Whole frames only, as the device takes them.
  const size_t frame = size_t(info.Format.BlockAlign);
  size_t bytes = std::min<size_t>(info.DataSize, UINT32_MAX);
  bytes -= bytes % frame;
  SDL_QueueAudio(device_, wave.data() + info.DataOffset, uint32_t(bytes));
  SDL_PauseAudioDevice(device_, 0);
}

}  // namespace vcl::backend::sdl
