// Reading RIFF/WAVE sound streams: the format and the data chunk, every length checked.
// Only what the sound output can play counts as playable: PCM with 8 or 16 bits a sample.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vcl::media {

constexpr uint16_t kWaveFormatPcm = 1;

// The fields of the stream's format chunk, as stored.
struct WaveFormat {
  uint16_t FormatTag = 0;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
};

struct WaveInfo {
  WaveFormat Format;
  size_t DataOffset = 0;  // where the samples start in the stream
  size_t DataSize = 0;    // bytes of samples
  std::string Problem;    // empty when the stream can be played, otherwise what is wrong with it

  bool Playable() const { return Problem.empty(); }
};

// Walks the chunks of the stream (fmt, fact and data are read, others skipped, odd sizes padded).
// Never throws: a malformed or unplayable stream comes back with Problem set.
WaveInfo ReadWave(std::span<const uint8_t> stream);

}  // namespace vcl::media
