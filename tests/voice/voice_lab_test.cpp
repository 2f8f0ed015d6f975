/*
 * Feeds synthesized tones and a recorded phrase to the microphone service in the voice lab scene
 * and steps frames to see what follows. The detector on the main camera measures frequency and
 * loudness; when both fit, the component on the cube begins a pass, and at its end replays what it
 * took. The two share the static flag isPlaying, which holds the detector back while it is set. A
 * test has to enter the scene before it touches either, since both are looked up among the scene's
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/microphone_service.h"
#include "platform/audio/sound_file.h"
#include "platform/core/app_services.h"
#include "platform/render/camera.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "voice/sound_availability_detection.h"
#include "voice/voice_recognition.h"

using echopet::SoundAvailabilityDetection;
using echopet::VoiceRecognition;

namespace {
constexpr int kRate = 44100;
std::vector<float> Tone(float hz, float seconds, float amplitude, float lead = 0) {
  std::vector<float> out(static_cast<size_t>((lead + seconds) * kRate), 0.0f);
  const size_t start = static_cast<size_t>(lead * kRate);
  // The phase counts from the tone's first sample, so the wave starts at zero however long the
  // silence before it.
  for (size_t i = start; i < out.size(); ++i)
    out[i] = amplitude * std::sin(2 * 3.14159265f * hz * static_cast<float>(i - start) / kRate);
  return out;
}
}  // namespace

class VoiceLabTest : public eptest::GameTest {
 protected:
  void Enter() {
    Load("VoiceLab");
    Step();
  }
  void Hear(const std::vector<float>& samples) {
    const std::string path = dir.File("mic" + std::to_string(files_++) + ".wav");
    std::string error;
    auto w = ep::WavWriter::Create(path, kRate, 1, error);
    ASSERT_TRUE(w) << error;
    w->Write(samples);
    // Destroying the writer finishes the file before the microphone service opens it.
    w.reset();
    ASSERT_TRUE(ep::MicrophoneService::Get().HearFile(path, error)) << error;
  }
  // Looked up at every call instead of kept, so it still holds after a test has entered the scene
  // again.
  SoundAvailabilityDetection& Detector() {
    return *ep::Camera::main()->gameObject().GetComponent<SoundAvailabilityDetection>();
  }
  VoiceRecognition& Capture() { return *Find("Cube")->GetComponent<VoiceRecognition>(); }
  ep::AudioSource& CaptureSource() { return *Find("Cube")->GetComponent<ep::AudioSource>(); }
  // Tests the condition before it steps, so 0 means it held already; -1 comes after limit + 1
  // frames without it.
  int StepUntil(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i <= limit; ++i) {
      if (done()) return i;
      Step();
    }
    return -1;
  }
  // The detector's frequency for a tone: its bin of the output spectrum, in its units.
  static float DetectorUnits(float hz) {
    const float nyquist = ep::AudioSystem::kSampleRate / 2.0f;
    // Only whole bins count: with 48 kHz output, 440 Hz lies at 150.2 of the 8192 bins, is floored
    // to 150 and gives 150 x 11024 / 8192 = 201.9.
    return std::floor(hz / nyquist * 8192) * 11024 / 8192;
  }

  eptest::TempDir dir;
  int files_ = 0;
};

TEST_F(VoiceLabTest, TheDetectorFindsTheFrequencyOfSynthesizedTones) {
  for (float hz : {220.0f, 440.0f, 1000.0f, 3000.0f}) {
    SCOPED_TRACE(hz);
    Enter();
    SoundAvailabilityDetection::isPlaying = true;  // measure only, start nothing
    Hear(Tone(hz, 1, 0.5f));
    // Half a second, so the one-second tone is still sounding when it is measured.
    Step(30);
    const float bin = 11024.0f / 8192;  // one bin in the detector's units
    EXPECT_NEAR(Detector().myFundamentalFrequency, DetectorUnits(hz), 1.5f * bin);
    // Loudness is the mean |sample| of the last 256 output samples (48 kHz): over a window
    // of few periods the mean depends on the tone's phase, by at most about a half period's
    // share of the amplitude.
    const float periods = 256 * hz / 48000;
    // At 220 Hz the window holds 1.17 periods and the tolerance is 13.6; at 3000 Hz it holds 16,
    // the formula gives 1.0 and the floor of 2 applies.
    const float tolerance = std::max(2.0f, 100 * 0.5f / (3.14159f * periods));
    EXPECT_NEAR(Detector().loudness, 100 * 0.5f * 2 / 3.14159f, tolerance) << "mean |sin| x 100";
  }
}

TEST_F(VoiceLabTest, OnlyLoudVoiceLikeSoundStartsACapture) {
  struct Case {
    float hz, amplitude;
    bool captures;
  };
  // The band is in the detector's units, not in Hz: 40 Hz comes out as 17.5 and 9000 Hz as 4134.
  const Case cases[] = {
      {440, 0.5f, true},     // in the band, loud
      {40, 0.5f, false},     // below 30 in the detector's units
      {9000, 0.5f, false},   // above 3400
      {440, 0.002f, false},  // too quiet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz at " + std::to_string(c.amplitude));
    // Entering again gives each case a capture count that starts at zero; without it the first
    // case's pass would count for the others.
    Enter();
    Hear(Tone(c.hz, 1.5f, c.amplitude));
    Step(60);
    EXPECT_EQ(Capture().passesStarted() > 0, c.captures);
  }
}

TEST_F(VoiceLabTest, NoCaptureWhileTheSharedFlagIsSetHoweverLoud) {
  Enter();
  SoundAvailabilityDetection::isPlaying = true;
  Hear(Tone(440, 2, 0.9f));
  Step(100);
  EXPECT_EQ(Capture().passesStarted(), 0);
  SoundAvailabilityDetection::isPlaying = false;
  // 102 frames have passed by now and the tone lasts 120, so there is still sound to start a pass.
  Step(2);
  EXPECT_EQ(Capture().passesStarted(), 1);
}

TEST_F(VoiceLabTest, APassThatStartsInSilenceReplaysAbout103SecondsAfter46Frames) {
  Enter();
  ep::MicrophoneService::Get().HearSilence();
  Capture().Record();
  EXPECT_TRUE(SoundAvailabilityDetection::isPlaying);
  EXPECT_TRUE(CaptureSource().mute());
  EXPECT_EQ(StepUntil([&] { return !Capture().capturing(); }), 46);
  // At 60 frames a second 1.03 s is 61.8 frames, hence the 62 frames the replay takes below.
  EXPECT_NEAR(Capture().lastClipTime(), 1.03f, 1e-3f);
  EXPECT_TRUE(log.Contains("Clip Length = 1.03"));
  // The replay: from the start of the recording, at pitch 1, heard.
  EXPECT_TRUE(CaptureSource().isPlaying());
  EXPECT_FALSE(CaptureSource().mute());
  EXPECT_EQ(CaptureSource().pitch(), 1);
  // One frame is 735 samples at 44100 Hz; the bound of 1470 leaves room for one more.
  EXPECT_LE(CaptureSource().timeSamples(), 2 * kRate / 60) << "one frame in, from sample 0";
  // Muted again after the replay; the detector listens again.
  EXPECT_EQ(StepUntil([&] { return !SoundAvailabilityDetection::isPlaying; }, 120), 62);
  EXPECT_TRUE(CaptureSource().mute());
  EXPECT_TRUE(log.Contains("record again"));
}

TEST_F(VoiceLabTest, LoudChecksNeverEndAPass) {
  Enter();
  // Set by hand so that the detector starts no pass of its own and the one counted below is the
  // one from Record.
  SoundAvailabilityDetection::isPlaying = true;
  Hear(Tone(440, 6, 0.6f));
  Capture().Record();
  Step(300);
  EXPECT_TRUE(Capture().capturing()) << "a continuous sound keeps it running";
  EXPECT_EQ(Capture().passesStarted(), 1);
}

TEST_F(VoiceLabTest, ASpokenPhraseIsRecordedAndReplayedFromItsStartAtPitch1) {
  Enter();
  std::string error;
  const std::string phrase = std::string(ECHOPET_SOURCE_DIR) + "/tests/data/hello_pet.wav";
  ASSERT_TRUE(ep::MicrophoneService::Get().HearFile(phrase, error)) << error;
  ASSERT_GE(StepUntil([&] { return Capture().passesStarted() > 0; }, 120), 0) << "heard nothing";
  EXPECT_GE(Detector().myFundamentalFrequency, 30);
  EXPECT_LE(Detector().myFundamentalFrequency, 3400);
  ASSERT_GE(StepUntil([&] { return !Capture().capturing(); }, 600), 0);
  // 1.03 s is what a pass in silence gives, so anything longer comes from the speech.
  EXPECT_GT(Capture().lastClipTime(), 1.03f) << "the speech lengthened the replay";
  EXPECT_TRUE(CaptureSource().isPlaying());
  EXPECT_EQ(CaptureSource().pitch(), 1);
}

TEST_F(VoiceLabTest, RecordThenPlayReplaysTheThreeSecondDebugClip) {
  Enter();
  ASSERT_TRUE(Click("Record"));
  // 185 frames are just over three seconds, enough for the recording to stop without a second
  // click.
  Step(185);
  EXPECT_TRUE(log.Contains("stop"));
  ASSERT_TRUE(Click("Play"));
  EXPECT_EQ(CaptureSource().clip().samples(), 3 * kRate);
  EXPECT_TRUE(CaptureSource().isPlaying());
  EXPECT_FALSE(CaptureSource().mute());
  Step();
  EXPECT_FALSE(Find("volumeReadout") == nullptr);
}

TEST_F(VoiceLabTest, TheScreenStaysAwakeOnlyWhileTheDetectorExists) {
  Enter();
  EXPECT_TRUE(ep::Screen::neverSleep());
  // Another scene takes the detector away, while the screen setting belongs to no scene and has to
  // be put back.
  Load("MainScene");
  Step();
  EXPECT_FALSE(ep::Screen::neverSleep());
}
