// RIFF/WAVE reading: a table of well-formed and malformed streams, the fields of a format chunk,
// and every truncation and byte change of a good stream read without going out of bounds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "media/Wave.h"

using namespace vcl::media;

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

Bytes Chunk(const char* id, const Bytes& body, uint32_t declaredSize) {
  Bytes b;
  PutTag(b, id);
  Put(b, declaredSize, 4);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
  return b;
}
Bytes Chunk(const char* id, const Bytes& body) { return Chunk(id, body, uint32_t(body.size())); }

struct FormatFields {
  uint16_t Tag = 1;
  uint16_t Channels = 1;
  uint32_t Rate = 8000;
  uint16_t Bits = 8;
  int BlockAlign = -1;  // -1: consistent with channels and bits
  int ByteRate = -1;    // -1: consistent with the rate
  size_t Size = 16;     // bytes of the chunk, zero-padded past 16
};

Bytes Fmt(const FormatFields& f) {
  const uint32_t align = f.BlockAlign >= 0 ? uint32_t(f.BlockAlign) : f.Channels * (f.Bits / 8u);
  Bytes body;
  Put(body, f.Tag, 2);
  Put(body, f.Channels, 2);
  Put(body, f.Rate, 4);
  Put(body, f.ByteRate >= 0 ? uint32_t(f.ByteRate) : f.Rate * align, 4);
  Put(body, align, 2);
  Put(body, f.Bits, 2);
  body.resize(f.Size, 0);
  return Chunk("fmt ", body);
}
Bytes Fmt() { return Fmt(FormatFields{}); }

Bytes Data(size_t n) { return Chunk("data", Bytes(n, 0x80)); }

Bytes Riff(std::initializer_list<Bytes> chunks, const char* form = "WAVE") {
  Bytes body;
  PutTag(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutTag(b, "RIFF");
  Put(b, uint32_t(body.size()), 4);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes WithRiffSize(Bytes b, uint32_t size) {
  for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(size >> (8 * i));
  return b;
}
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An odd-sized data chunk as the last chunk, without its pad byte.
Bytes OddDataWithoutPad() {
  Bytes b = Riff({Fmt(), Data(3)});
  b.pop_back();
  return WithRiffSize(b, uint32_t(b.size() - 8));
}

struct Case {
  const char* Name;
  Bytes Stream;
  const char* ProblemWords;  // nullptr: playable
  size_t DataOffset = 0;
  size_t DataSize = 0;
};

TEST(WaveTest, ReadsGoodStreamsAndNamesWhatIsWrongWithBadOnes) {
  const Bytes good = Riff({Fmt(), Data(10)});
  const Case cases[] = {
      {"8-bit mono", Riff({Fmt(), Data(100)}), nullptr, 44, 100},
      {"16-bit stereo", Riff({Fmt({.Channels = 2, .Rate = 44100, .Bits = 16}), Data(8)}), nullptr, 44, 8},
      {"fact and an odd unknown chunk first", Riff({Fmt(), Chunk("fact", Bytes(4)), Chunk("LIST", Bytes(5)), Data(10)}),
       nullptr, 70, 10},
      {"data before fmt", Riff({Data(6), Fmt()}), nullptr, 20, 6},
      {"extended fmt chunk", Riff({Fmt({.Size = 18}), Data(2)}), nullptr, 46, 2},
      {"empty data", Riff({Fmt(), Data(0)}), nullptr, 44, 0},
      {"odd last chunk without pad", OddDataWithoutPad(), nullptr, 44, 3},
      {"bytes after the RIFF chunk", Concat(good, {1, 2, 3}), nullptr, 44, 10},

      {"empty stream", {}, "too short"},
      {"shorter than a header", Bytes(good.begin(), good.begin() + 11), "too short"},
      {"wrong magic", Concat({'R', 'I', 'F', 'X'}, Bytes(good.begin() + 4, good.end())), "not a RIFF"},
      {"not a wave", Riff({Fmt(), Data(10)}, "AVI "), "not WAVE"},
      {"truncated", Bytes(good.begin(), good.end() - 4), "runs past the 50 bytes"},
      {"RIFF size too small", WithRiffSize(good, 3), "too small"},
      {"chunk size beyond the data", Riff({Fmt(), Chunk("data", Bytes(10), 1000)}), "'data' of 1000 bytes"},
      {"truncated chunk header", Riff({Fmt(), Data(4), Bytes{'J', 'U', 'N', 'K'}}), "truncated chunk header"},
      {"short fmt", Riff({Fmt({.Size = 14}), Data(2)}), "shorter than 16"},
      {"short fact", Riff({Fmt(), Chunk("fact", Bytes(2)), Data(2)}), "fact chunk"},
      {"no fmt", Riff({Data(10)}), "no fmt"},
      {"no data", Riff({Fmt()}), "no data"},
      {"two fmt chunks", Riff({Fmt(), Fmt(), Data(2)}), "more than one fmt"},
      {"two data chunks", Riff({Fmt(), Data(2), Data(2)}), "more than one data"},
      {"non-PCM", Riff({Fmt({.Tag = 3, .Bits = 32}), Data(8)}), "format tag 3 is not PCM"},
      {"zero channels", Riff({Fmt({.Channels = 0}), Data(8)}), "zero channels"},
      {"24-bit PCM", Riff({Fmt({.Bits = 24}), Data(9)}), "24 bits"},
      {"zero sample rate", Riff({Fmt({.Rate = 0}), Data(8)}), "sample rate"},
      {"block align", Riff({Fmt({.Channels = 2, .BlockAlign = 1}), Data(8)}), "block align 1"},
      {"byte rate", Riff({Fmt({.ByteRate = 7999}), Data(8)}), "byte rate 7999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const WaveInfo info = ReadWave(c.Stream);
    if (!c.ProblemWords) {
      EXPECT_TRUE(info.Playable()) << info.Problem;
      EXPECT_EQ(info.DataOffset, c.DataOffset);
      EXPECT_EQ(info.DataSize, c.DataSize);
    } else {
      EXPECT_FALSE(info.Playable());
      EXPECT_NE(info.Problem.find(c.ProblemWords), std::string::npos) << info.Problem;
    }
  }
}

TEST(WaveTest, ReadsEveryFieldOfTheFormat) {
  const WaveInfo info = ReadWave(Riff({Fmt({.Channels = 2, .Rate = 22050, .Bits = 16}), Data(4)}));
  ASSERT_TRUE(info.Playable()) << info.Problem;
  EXPECT_EQ(info.Format.FormatTag, kWaveFormatPcm);
  EXPECT_EQ(info.Format.Channels, 2);
  EXPECT_EQ(info.Format.SamplesPerSec, 22050u);
  EXPECT_EQ(info.Format.AvgBytesPerSec, 88200u);
  EXPECT_EQ(info.Format.BlockAlign, 4);
  EXPECT_EQ(info.Format.BitsPerSample, 16);
}

TEST(WaveTest, TruncationsAndByteChangesStayInBounds) {
  const Bytes good = Riff({Fmt(), Chunk("fact", Bytes(4)), Chunk("LIST", Bytes(3)), Data(5)});
  ASSERT_TRUE(ReadWave(good).Playable());
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(ReadWave(Bytes(good.begin(), good.begin() + n)).Playable()) << "cut at " << n;
  for (size_t at = 0; at < good.size(); ++at)
    for (uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
      Bytes changed = good;
      changed[at] = value;
      const WaveInfo info = ReadWave(changed);
      if (info.Playable()) {
        EXPECT_LE(info.DataOffset + info.DataSize, changed.size());
      }
    }
}

}  // namespace
