#include "media/Wave.h"

#include <cstring>

#include "vcl/SysUtils.h"

namespace vcl::media {

namespace {

constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kRiffHeaderSize = 12;
constexpr uint32_t kMinFormatChunkSize = 16;  // PCMWAVEFORMAT: the format plus bits a sample
constexpr uint32_t kMinFactChunkSize = 4;

uint16_t Le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}
bool TagIs(std::span<const uint8_t> b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

// The four-character chunk id for messages, unprintable bytes as '?'.
std::string TagText(std::span<const uint8_t> b, size_t at) {
  std::string text;
  for (size_t i = 0; i < 4; ++i) text += (b[at + i] >= 0x20 && b[at + i] < 0x7F) ? char(b[at + i]) : '?';
  return text;
}

WaveFormat ReadFormat(std::span<const uint8_t> b, size_t at) {
  WaveFormat f;
  f.FormatTag = Le16(b, at);
  f.Channels = Le16(b, at + 2);
  f.SamplesPerSec = Le32(b, at + 4);
  f.AvgBytesPerSec = Le32(b, at + 8);
  f.BlockAlign = Le16(b, at + 12);
  f.BitsPerSample = Le16(b, at + 14);
  return f;
}

// Fills the format and data fields; returns what is malformed, or an empty string.
std::string ReadChunks(std::span<const uint8_t> stream, WaveInfo& info) {
  if (stream.size() < kRiffHeaderSize)
    return Format("%zu bytes are too short for a RIFF header", stream.size());
  if (!TagIs(stream, 0, "RIFF")) return "not a RIFF stream";
  if (!TagIs(stream, 8, "WAVE")) return Format("RIFF form '%s' is not WAVE", TagText(stream, 8).c_str());
  const uint32_t riffSize = Le32(stream, 4);
  if (riffSize < 4) return Format("RIFF size %u is too small", riffSize);
  if (riffSize > stream.size() - kChunkHeaderSize)
    return Format("RIFF size %u runs past the %zu bytes of the stream", riffSize, stream.size());

  const size_t end = kChunkHeaderSize + riffSize;
  bool haveFormat = false, haveData = false;
  for (size_t pos = kRiffHeaderSize; pos < end;) {
    if (end - pos < kChunkHeaderSize) return Format("truncated chunk header at offset %zu", pos);
    const std::string id = TagText(stream, pos);
    const uint32_t size = Le32(stream, pos + 4);
    const size_t body = pos + kChunkHeaderSize;
    if (size > end - body)
      return Format("chunk '%s' of %u bytes at offset %zu runs past the end", id.c_str(), size, pos);
    if (id == "fmt ") {
      if (haveFormat) return "more than one fmt chunk";
      if (size < kMinFormatChunkSize) return Format("fmt chunk of %u bytes is shorter than %u", size, kMinFormatChunkSize);
      info.Format = ReadFormat(stream, body);
      haveFormat = true;
    } else if (id == "fact") {
      if (size < kMinFactChunkSize) return Format("fact chunk of %u bytes is shorter than %u", size, kMinFactChunkSize);
    } else if (id == "data") {
      if (haveData) return "more than one data chunk";
      info.DataOffset = body;
      info.DataSize = size;
      haveData = true;
    }
    // Chunks are word aligned; a missing pad byte after the last chunk simply ends the walk.
    pos = body + size + (size & 1u);
  }
  if (!haveFormat) return "no fmt chunk";
  if (!haveData) return "no data chunk";
  return {};
}

// What keeps a well-formed stream from being played, or an empty string.
std::string PlayabilityProblem(const WaveFormat& f) {
  if (f.FormatTag != kWaveFormatPcm) return Format("format tag %u is not PCM", unsigned(f.FormatTag));
  if (f.Channels == 0) return "zero channels";
  if (f.BitsPerSample != 8 && f.BitsPerSample != 16)
    return Format("%u bits a sample cannot be played (8 or 16)", unsigned(f.BitsPerSample));
  if (f.SamplesPerSec == 0) return "sample rate of zero";
  const uint32_t frameBytes = uint32_t(f.Channels) * (f.BitsPerSample / 8u);
  if (f.BlockAlign != frameBytes)
    return Format("block align %u does not match %u channels of %u bits", unsigned(f.BlockAlign),
                  unsigned(f.Channels), unsigned(f.BitsPerSample));
  if (uint64_t(f.AvgBytesPerSec) != uint64_t(f.SamplesPerSec) * frameBytes)
    return Format("byte rate %u does not match %u samples a second of %u bytes", f.AvgBytesPerSec,
                  f.SamplesPerSec, frameBytes);
  return {};
}

}  // namespace

WaveInfo ReadWave(std::span<const uint8_t> stream) {
  WaveInfo info;
  info.Problem = ReadChunks(stream, info);
  if (info.Problem.empty()) info.Problem = PlayabilityProblem(info.Format);
  return info;
}

}  // namespace vcl::media
