// The voice loop's thresholds against a real voice: espeak-ng speaks, the virtual
// microphone hears it at a normal level over a quiet room, and a measure-only source plays
// the live clip as the listening source does. Speech must read above the thresholds and
// the room below them.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <random>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/microphone.h"
#include "platform/audio/microphone_service.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"

namespace ep {
namespace {

constexpr float kAverageVolume = 0.003f;        // mean |sample| over 256 output samples
constexpr float kPeak = 0.02f;                  // spectrum value of a pitch peak
constexpr int kBandLow = 30, kBandHigh = 3400;  // in the detector's units: 11024 * bin / 8192

bool HaveEspeak() {
  return std::system("command -v espeak-ng >/dev/null 2>&1") == 0;
}

// 10 ms blocks louder than -40 dBFS count as speech.
float ActiveRms(const std::vector<float>& s, int rate) {
  const int block = rate / 100;
  double sum = 0;
  long n = 0;
  for (size_t at = 0; at + block <= s.size(); at += block) {
    const float r = testing::Rms(std::span<const float>(s).subspan(at, block));
    if (r < 0.01f) continue;
    sum += double(r) * r * block;
    n += block;
  }
  return n ? float(std::sqrt(sum / n)) : 0.0f;
}

struct FrameReading {
  bool speech;  // the microphone heard speech in this frame's 256 samples
  float volume;
  float peak;   // largest spectrum value in bins 0..1023
  int peakBin;  // first maximum above 0.02 in bins 0..1023 (0: none)
  int band;     // the detector's first maximum in bins 1..8191, in its units
};

struct LevelCase {
  float speechDbfs;
  float loudShare;     // of the speech frames, at least this many read loud (or below: at most)
  float pitchedShare;  // at least this many show a pitch peak; 0: not asked
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
  return os << "speech at " << c.speechDbfs << " dBFS";
}

class VoiceLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(VoiceLevels, ThresholdsSeparateSpeechFromAQuietRoom) {
  if (!HaveEspeak()) GTEST_SKIP() << "espeak-ng is not installed";
  const auto p = GetParam();
  testing::ScratchDir dir("voice");
  const std::string spoken = dir.File("spoken.wav");
  ASSERT_EQ(std::system(("espeak-ng -w " + spoken + " \"hello there, how are you\"").c_str()), 0);
  std::string error;
  auto voice = ReadSoundFile(spoken, error);
  ASSERT_TRUE(voice) << error;
  ASSERT_EQ(voice->channels, 1);

  // Half a second of room, the sentence at the asked level, a second of room.
  const int rate = voice->frequency;
  const float gain = std::pow(10.0f, p.speechDbfs / 20) / ActiveRms(voice->interleaved, rate);
  const std::vector<float>& clean = voice->interleaved;
  std::vector<float> heard(rate / 2, 0.0f);
  for (float v : clean) heard.push_back(v * gain);
  const size_t speechEnd = heard.size();
  heard.resize(heard.size() + rate, 0.0f);
  std::mt19937 noise(7);
  std::normal_distribution<float> room(0.0f, 0.001f);  // -60 dBFS
  for (float& v : heard) v += room(noise);
  testing::WriteWav(dir.File("mic.wav"), heard, rate, 1);

  Engine engine;
  ASSERT_TRUE(MicrophoneService::Get().HearFile(dir.File("mic.wav"), error)) << error;
  const int recordRate = 44100;
  AudioClip clip = Microphone::Start("", false, 10, recordRate);
  auto& listening = CreateObject("character").AddComponent<AudioSource>();
  listening.SetRoute(AudioRoute::MeasureOnly);
  listening.SetClip(clip);
  listening.Play();

  std::vector<FrameReading> frames;
  std::vector<float> out(256), spectrum(8192);
  const int totalFrames = static_cast<int>(heard.size() * 60 / rate);
  for (int f = 0; f < totalFrames; ++f) {
    engine.Step();
    FrameReading r;
    listening.GetOutputData(out, 0);
    r.volume = testing::MeanAbs(out);
    listening.GetSpectrumData(spectrum, 0, FftWindow::BlackmanHarris);
    r.peak = *std::max_element(spectrum.begin(), spectrum.begin() + 1024);
    r.peakBin = FirstMaximumBin(spectrum, 0, 1023, kPeak);
    r.band = 11024 * FirstMaximumBin(spectrum, 1, 8191, 0.0f) / 8192;
    // Whether the voice speaks in the stretch just played (from the unscaled voice).
    const long at = long(listening.timeSamples()) * rate / recordRate - rate / 2;
    const long from = std::max(0L, at - 128), to = std::min(long(clean.size()), at);
    r.speech = to - from > 64 &&
               testing::Rms(std::span<const float>(clean).subspan(from, to - from)) > 0.01f;
    frames.push_back(r);
  }

  int speechFrames = 0, loud = 0, pitched = 0, inBand = 0;
  const int speechOverFrame = static_cast<int>((speechEnd + rate / 2) * 60 / rate);
  for (int f = 0; f < int(frames.size()); ++f) {
    const FrameReading& r = frames[f];
    if (r.speech) {
      ++speechFrames;
      loud += r.volume > kAverageVolume;
      // Out of band: the unvoiced onset of "hello", a hiss near 8 kHz.
      inBand += r.volume > kAverageVolume && r.band >= kBandLow && r.band <= kBandHigh;
    }
    pitched += r.peakBin > 0;
    if (!r.speech && (f < 25 || f > speechOverFrame)) {
      // The quiet room: before the voice, and once the spectrum's window has left it.
      EXPECT_LT(r.volume, kAverageVolume) << "frame " << f;
      EXPECT_LT(r.peak, kPeak) << "frame " << f;
    }
  }
  ASSERT_GT(speechFrames, 40);
  if (p.loudShare > 0.5f) {
    EXPECT_GE(loud, p.loudShare * speechFrames) << loud << " of " << speechFrames;
    EXPECT_GE(inBand, 0.9f * loud) << inBand << " of " << loud;
    EXPECT_GE(pitched, p.pitchedShare * speechFrames) << pitched << " of " << speechFrames;
  } else {
    EXPECT_LE(loud, p.loudShare * speechFrames) << loud << " of " << speechFrames;
    EXPECT_EQ(pitched, 0);
  }
  std::printf("speech at %.0f dBFS: %d speech frames, %d loud, %d in band, %d pitched\n",
              p.speechDbfs, speechFrames, loud, inBand, pitched);
}

// -23 dBFS RMS is a voice at a normal microphone level; -28 a quiet one, loud enough to
// be heard though rarely pitched; -55 someone at the far end of a room.
INSTANTIATE_TEST_SUITE_P(Levels, VoiceLevels,
                         ::testing::Values(LevelCase{-18, 0.9f, 0.6f}, LevelCase{-23, 0.9f, 0.5f},
                                           LevelCase{-28, 0.9f, 0.0f}, LevelCase{-55, 0.1f, 0.0f}));

}  // namespace
}  // namespace ep
