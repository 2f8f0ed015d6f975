// Sound files whose headers lie: an unknown or huge length, an absurd rate or channel
// count, more sound than the limit. They read what is really there or are refused with
// one message; nothing is allocated from the header's word alone.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "audio_test_support.h"
#include "platform/audio/sound_file.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, uint32_t v, int n, bool bigEndian = false) {
  for (int i = 0; i < n; ++i)
    b.push_back(static_cast<uint8_t>(v >> (8 * (bigEndian ? n - 1 - i : i))));
}

// 16-bit PCM WAV with whatever rate and channel count the header is asked to say.
Bytes Wav(int rate, int channels, int frames) {
  Bytes b;
  const uint32_t data = uint32_t(frames) * channels * 2;
  for (char c : std::string("RIFF")) b.push_back(c);
  Put(b, 36 + data, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * channels * 2, 4);
  Put(b, channels * 2, 2);
  Put(b, 16, 2);
  for (char c : std::string("data")) b.push_back(c);
  Put(b, data, 4);
  for (uint32_t i = 0; i < data / 2; ++i) Put(b, (i * 37) & 0x3fff, 2);
  return b;
}

// Sun AU, 16-bit linear, big-endian.
Bytes Au(int rate, int channels, int frames) {
  Bytes b;
  for (char c : std::string(".snd")) b.push_back(c);
  Put(b, 24, 4, true);
  Put(b, uint32_t(frames) * channels * 2, 4, true);
  Put(b, 3, 4, true);
  Put(b, rate, 4, true);
  Put(b, channels, 4, true);
  for (int i = 0; i < frames * channels; ++i) Put(b, (i * 91) & 0x3fff, 2, true);
  return b;
}

// A real FLAC whose STREAMINFO total-sample count is then overwritten.
Bytes Flac(int frames, uint64_t claimedTotal, const std::string& scratch) {
  SF_INFO info{};
  info.samplerate = 16000;
  info.channels = 1;
  info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(scratch.c_str(), SFM_WRITE, &info);
  if (!f) return {};
  const auto tone = ep::testing::Sine(440, frames, 16000);
  sf_writef_float(f, tone.data(), frames);
  sf_close(f);
  std::ifstream in(scratch, std::ios::binary);
  Bytes b((std::istreambuf_iterator<char>(in)), {});
  // "fLaC", a block header, then STREAMINFO: the count is the low 36 bits of bytes 21-25.
  b[21] = static_cast<uint8_t>((b[21] & 0xF0) | ((claimedTotal >> 32) & 0x0F));
  for (int i = 0; i < 4; ++i) b[22 + i] = static_cast<uint8_t>(claimedTotal >> (8 * (3 - i)));
  return b;
}

struct LyingFile {
  const char* what;
  std::function<Bytes(const std::string& scratch)> make;
  int framesRead;          // 0: refused
  const char* refusedFor;  // a part of the message
};

class LyingSoundFile : public testing::TestWithParam<LyingFile> {};

TEST_P(LyingSoundFile, ReadsWhatIsThereOrIsRefused) {
  const LyingFile& c = GetParam();
  eptest::TempDir dir;
  const Bytes bytes = c.make(dir.File("scratch.flac"));
  ASSERT_FALSE(bytes.empty());
  const std::string path = dir.File("lying.snd");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  for (bool fromMemory : {false, true}) {
    SCOPED_TRACE(fromMemory ? "from memory" : "from the file");
    std::string error;
    const auto sound =
        fromMemory ? ep::ReadSoundBytes(bytes, "lying.snd", error) : ep::ReadSoundFile(path, error);
    if (c.framesRead > 0) {
      ASSERT_TRUE(sound.has_value()) << error;
      EXPECT_EQ(sound->frames(), c.framesRead);
    } else {
      EXPECT_FALSE(sound.has_value());
      EXPECT_NE(error.find("cannot read sound file"), std::string::npos) << error;
      EXPECT_NE(error.find("lying.snd"), std::string::npos) << error;
      EXPECT_NE(error.find(c.refusedFor), std::string::npos) << error;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, LyingSoundFile,
    testing::Values(
        LyingFile{"FlacOfUnknownLength", [](auto& s) { return Flac(12000, 0, s); }, 12000, ""},
        LyingFile{"FlacOfHugeLength", [](auto& s) { return Flac(12000, (1ULL << 36) - 1, s); },
                  12000, ""},
        LyingFile{"HonestWav", [](auto&) { return Wav(22050, 2, 3000); }, 3000, ""},
        LyingFile{"WavAtOneHertz", [](auto&) { return Wav(1, 1, 98000); }, 0, "sample rate 1 Hz"},
        LyingFile{"AuAtOneHertz", [](auto&) { return Au(1, 1, 5000); }, 0, "sample rate 1 Hz"},
        LyingFile{"WavAtAMillionHertz", [](auto&) { return Wav(1000000, 1, 100); }, 0,
                  "sample rate"},
        LyingFile{"WavOf200Channels", [](auto&) { return Wav(8000, 200, 10); }, 0, "200 channels"},
        LyingFile{"WavLongerThanTheLimit", [](auto&) { return Wav(8000, 1, 8000 * 61); }, 0,
                  "longer than 60 s"},
        LyingFile{"WavJustUnderTheLimit", [](auto&) { return Wav(8000, 1, 8000 * 59); },
                  8000 * 59, ""}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
