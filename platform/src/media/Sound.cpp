// PlaySound and sndPlaySound: find the wave, check that it can be played, hand it to the desktop.
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "backend.h"
#include "media/Wave.h"
#include "vcl/Classes.h"
#include "vcl/MMSystem.h"
#include "vcl/Resources.h"

namespace vcl {

namespace {

constexpr const char* kWaveResourceType = "WAVE";
constexpr size_t kRiffHeaderBytes = 8;  // "RIFF" and the size of what follows

bool HasAll(uint32_t flags, uint32_t wanted) { return (flags & wanted) == wanted; }

std::optional<std::vector<uint8_t>> ReadWaveFile(const char* fileName) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(fileName, ignored)) return std::nullopt;
  try {
    return ReadFileBytes(fileName);
  } catch (const EStreamError&) {
    return std::nullopt;  // gone or unreadable since the check
  }
}

std::optional<std::vector<uint8_t>> ReadWaveResource(HMODULE module, const char* name) {
  const std::optional<std::span<const uint8_t>> bytes = ResourceBytes(module, name, kWaveResourceType);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

// A wave image in memory is as long as its RIFF header says.
std::vector<uint8_t> ReadWaveMemory(const uint8_t* image) {
  if (std::memcmp(image, "RIFF", 4) != 0) return {};
  const uint32_t size = uint32_t(image[4]) | (uint32_t(image[5]) << 8) | (uint32_t(image[6]) << 16) |
                        (uint32_t(image[7]) << 24);
  return std::vector<uint8_t>(image, image + kRiffHeaderBytes + size);
}

std::optional<std::vector<uint8_t>> FindWave(const char* name, HMODULE module, uint32_t flags) {
  if (HasAll(flags, SND_RESOURCE)) return ReadWaveResource(module, name);
  if (HasAll(flags, SND_MEMORY)) return ReadWaveMemory(reinterpret_cast<const uint8_t*>(name));
  return ReadWaveFile(name);
}

void StopSound() { backend::CurrentDesktop().PlayWave({}, {}); }

}  // namespace

bool PlaySound(const char* name, HMODULE module, uint32_t flags) {
  if (!name || HasAll(flags, SND_PURGE)) {
    StopSound();
    return true;
  }
  const std::optional<std::vector<uint8_t>> wave = FindWave(name, module, flags);
  if (!wave || !media::ReadWave(*wave).Playable()) return false;
  const bool inMemory = HasAll(flags, SND_MEMORY) && !HasAll(flags, SND_RESOURCE);
  backend::CurrentDesktop().PlayWave(inMemory ? std::string() : std::string(name), *wave);
  return true;
}

bool sndPlaySound(const char* fileName, uint32_t flags) {
  return PlaySound(fileName, nullptr, (flags & SND_MEMORY) ? SND_MEMORY : SND_FILENAME);
}

}  // namespace vcl
