#include "backend/sdl/SdlSound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace vcl::backend::sdl {

namespace {

namespace fs = std::filesystem;

// What sounds could be played on, as one text that changes when one comes or goes: the driver
// SDL_AUDIODRIVER names, a sound server (its address or its socket), ALSA's playback devices. Empty
// when there is nothing.
std::string SoundOutlets() {
  std::string found;
  auto add = [&found](const std::string& what) { found += what + "\n"; };
  for (const char* setting : {"SDL_AUDIODRIVER", "PULSE_SERVER"})
    if (const char* value = std::getenv(setting); value && *value) add(std::string(setting) + "=" + value);
  std::error_code ignored;
  std::vector<fs::path> sockets = {"/run/pulse/native", "/var/run/pulse/native"};
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    for (const char* name : {"pulse/native", "pipewire-0"}) sockets.push_back(fs::path(runtime) / name);
  for (const fs::path& socket : sockets)
    if (fs::exists(socket, ignored)) add(socket.string());
  // ALSA names its playback devices pcmC<card>D<device>p.
  for (fs::directory_iterator it("/dev/snd", ignored), end; !ignored && it != end; it.increment(ignored)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("pcmC") && name.ends_with("p")) add(it->path().string());
  }
  return found;
}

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
  const std::string outlets = SoundOutlets();
  if (outlets.empty() || failedWith_ == outlets) return false;
  if (!audioStarted_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failedWith_ = outlets;
    return false;
  }
  audioStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = int(std::min<uint32_t>(format.SamplesPerSec, INT32_MAX));
  wanted.format = format.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  wanted.channels = uint8_t(std::min<uint16_t>(format.Channels, UINT8_MAX));
  wanted.samples = 1024;
  // SDL converts to what the device takes; the queue keeps the wave's own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  deviceFormat_ = format;
  if (device_) {
    failedWith_.reset();
    return true;
  }
  // SDL chose its driver as the subsystem started: start it anew once the devices change.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
  failedWith_ = outlets;
  return false;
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
