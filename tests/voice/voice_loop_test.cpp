/*
 * Runs the pet's listening loop in real rooms: a pass records, checks for loudness as it goes, and
 * either gives way to the next pass when all was quiet or replays the heard stretch faster and
 * higher. Touches, reactions, pauses and other sounds interrupt that loop, and the tests count
 * frames to pin down when it stops and when it starts again. Most of them wait for a first pass or
 * a replay before they act, because listening begins only some frames after the room is entered.
 * Times turn into frames at 60 a second.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "platform/anim/animator.h"
#include "platform/audio/microphone.h"
#include "platform/audio/microphone_service.h"
#include "platform/audio/sound_file.h"
#include "support/room_fixture.h"
#include "support/temp_dir.h"
#include "voice/sound_availability_detection.h"
#include "voice/voice_recognition_repeating.h"

using echopet::SoundAvailabilityDetection;
using echopet::VoiceRecognitionRepeating;

namespace {

constexpr int kRate = 44100;

// A mono signal: silence with tone bursts at the given times.
struct Burst {
  float start, seconds, amplitude;
};
// Bursts are 220 Hz tones written over the silence, so where two overlap the later one wins
// instead of adding up. A burst at 0.55 s for 0.05 s fills 2205 samples from sample 24255.
std::vector<float> Signal(float seconds, std::initializer_list<Burst> bursts) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
  for (const Burst& b : bursts)
    for (int i = 0; i < static_cast<int>(b.seconds * kRate); ++i) {
      const size_t at = static_cast<size_t>(b.start * kRate) + i;
      // A burst that runs past the end of the signal is cut there.
      if (at < out.size()) out[at] = b.amplitude * std::sin(2 * 3.14159265f * 220 * i / kRate);
    }
  return out;
}

}  // namespace

class VoiceLoopTest : public eptest::RoomTest {
 protected:
  void Hear(const std::vector<float>& samples) {
    const std::string path = dir.File("mic" + std::to_string(files_++) + ".wav");
    std::string error;
    auto w = ep::WavWriter::Create(path, kRate, 1, error);
    ASSERT_TRUE(w) << error;
    w->Write(samples);
    w.reset();
    ASSERT_TRUE(ep::MicrophoneService::Get().HearFile(path, error)) << error;
  }
  // The spoken phrase after `lead` seconds of silence.
  void HearPhrase(float lead = 0) {
    std::string error;
    const std::string phrase = std::string(ECHOPET_SOURCE_DIR) + "/tests/data/hello_pet.wav";
    auto clip = ep::AudioClip::Load(phrase, error);
    ASSERT_TRUE(clip) << error;
    // The silence is counted at the phrase's own rate, which the joined file keeps, so the lead
    // lasts as long as asked.
    std::vector<float> samples(static_cast<size_t>(lead * clip->frequency()), 0.0f);
    std::vector<float> speech(static_cast<size_t>(clip->samples()));
    ASSERT_TRUE(clip->GetData(speech, 0));
    samples.insert(samples.end(), speech.begin(), speech.end());
    const std::string path = dir.File("phrase" + std::to_string(files_++) + ".wav");
    auto w = ep::WavWriter::Create(path, clip->frequency(), 1, error);
    ASSERT_TRUE(w) << error;
    w->Write(samples);
    w.reset();
    ASSERT_TRUE(ep::MicrophoneService::Get().HearFile(path, error)) << error;
  }
  VoiceRecognitionRepeating& Voice() { return *Pet().GetComponent<VoiceRecognitionRepeating>(); }
  // The source that replays the voice, apart from the pet's own AudioSource, which carries the
  // live microphone.
  ep::AudioSource& Playback() { return *Handler().audioPlayingSource.get(); }
  bool Talking() { return Pet().GetComponent<ep::Animator>()->GetBool("IdleTalk"); }
  // Steps until the condition holds; returns the frames it took (or -1 after `limit`).
  int StepUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i <= limit; ++i) {
      if (done()) return i;
      Step();
    }
    return -1;
  }
  bool Replaying() { return Playback().isPlaying(); }

  eptest::TempDir dir;
  int files_ = 0;
};

TEST_F(VoiceLoopTest, SilenceEndsAPassAfterExactly56FramesAndTheNextStartsAtOnce) {
  Enter("MainRoom");
  ep::MicrophoneService::Get().HearSilence();
  ASSERT_GE(StepUntil([&] { return Voice().passesStarted() == 1; }), 0);
  EXPECT_TRUE(Voice().listening());
  EXPECT_TRUE(SoundAvailabilityDetection::isPlaying);
  // Stops one frame short of the end of the pass, so the next single step shows the exact frame.
  Step(55);
  EXPECT_EQ(Voice().passesStarted(), 1);
  Step();
  EXPECT_EQ(Voice().passesStarted(), 2) << "the 56th frame ends the pass and starts the next";
  EXPECT_NEAR(Voice().lastPassClipTime(), 0.89f, 1e-4f);
  EXPECT_FALSE(Replaying());
  Step(56);
  EXPECT_EQ(Voice().passesStarted(), 3);
}

TEST_F(VoiceLoopTest, OneLoudCheckIsEnoughForAReplayAtPitch1Point6) {
  Enter("MainRoom");
  // The burst lasts three frames, short enough for just one of the pass's checks to fall on it.
  Hear(Signal(4, {{0.55f, 0.05f, 0.4f}}));
  ASSERT_GE(StepUntil([&] { return Replaying(); }, 400), 0) << "no replay";
  EXPECT_EQ(Voice().lastPassLoudChecks(), 1);
  // A silent pass gives 0.89 s, so this one comes out about 0.08 s longer.
  EXPECT_NEAR(Voice().lastPassClipTime(), 0.97f, 0.005f);
  EXPECT_FLOAT_EQ(Playback().pitch(), 1.6f);
  EXPECT_FALSE(Playback().mute());
  EXPECT_TRUE(Talking());
  EXPECT_EQ(Playback().route(), ep::AudioRoute::Speakers);
  EXPECT_EQ(Pet().GetComponent<ep::AudioSource>()->route(), ep::AudioRoute::MeasureOnly)
      << "the live microphone is measured, never heard";
}

TEST_F(VoiceLoopTest, ReplayRunsFromLastSampleToFinalSampleLess5000) {
  Enter("MainRoom");
  HearPhrase(1.0f);
  ASSERT_GE(StepUntil([&] { return Replaying(); }, 600), 0);
  // Started at lastSample, then one frame of audio at pitch 1.6: 1.6 x 44100 / 60.
  EXPECT_EQ(Playback().timeSamples() - Voice().replayStart(), 1176);
  // The start trails the speech by at most ten frames of recording.
  EXPECT_LE(Voice().replayStart(), 1.0f * kRate);
  // Ten frames are 7350 samples, so the start has to lie between 36750 and 44100.
  EXPECT_GE(Voice().replayStart(), 1.0f * kRate - 10 * kRate / 60);
  EXPECT_LT(Voice().replayStart(), Voice().replayEnd());
  // The replay stops 5000 samples early, about 0.11 s of recording.
  const int end = Voice().replayEnd() - 5000;
  const int frames = StepUntil([&] { return log.Contains("timesamples = "); }, 600);
  ASSERT_GE(frames, 0);
  // At pitch 1.6 the replay lasts about 1/1.6 of the heard stretch.
  const float heard = float(end - Voice().replayStart()) / kRate;
  // The tolerance of 0.05 s is three frames.
  EXPECT_NEAR(frames / 60.0f, heard / 1.6f, 0.05f);
  std::smatch m;
  std::string line;
  // The log holds other lines too; the last match is kept, which is the stop position of the
  // latest replay.
  for (const auto& l : log.lines())
    if (l.text.starts_with("timesamples = ")) line = l.text;
  ASSERT_TRUE(std::regex_search(line, m, std::regex("timesamples = (\\d+)")));
  const int stoppedAt = std::stoi(m[1]);
  EXPECT_GE(stoppedAt, end);
  // A frame moves the replay by 1176 samples, so a look once a frame can find it that far past the
  // end; 64 more are allowed.
  EXPECT_LE(stoppedAt, end + 1.6 * kRate / 60 + 64) << "stopped within the frame it got there";
  EXPECT_FALSE(Replaying());
  EXPECT_FALSE(Talking());
  EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
  const int passes = Voice().passesStarted();
  // 0.4 s are 24 frames: after 23 nothing may have started, after 25 it must have.
  Step(23);
  EXPECT_EQ(Voice().passesStarted(), passes) << "a 0.4 s cool-down";
  Step(2);
  EXPECT_EQ(Voice().passesStarted(), passes + 1) << "then the pet listens again";
}

TEST_F(VoiceLoopTest, SoundsDuringEffectsOrTheFlushCountAsQuiet) {
  struct Case {
    const char* what;
    std::function<void(ep::AudioSource& effects)> veto;
  };
  const Case cases[] = {
      {"effects source playing",
       [](ep::AudioSource& fx) {
         fx.SetClip(echopet::InGameSoundManager::_instance->dance);
         // Looped so that the effects source is still playing at the end of the 300 frames.
         fx.SetLoop(true);
         fx.Play();
       }},
      {"toilet flush",
       [](ep::AudioSource&) { echopet::ExtraInteractions::stopSoundRecordingDueToFlush = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter("MainRoom");
    // The veto is in place before the phrase arrives, so no part of the speech can count as loud.
    c.veto(Effects());
    HearPhrase();
    Step(300);
    // Passes must keep coming: this shows that the pet was listening and took the sound for quiet,
    // not that listening was off.
    EXPECT_GE(Voice().passesStarted(), 3);
    EXPECT_EQ(Voice().lastPassLoudChecks(), 0);
    EXPECT_FALSE(log.Contains("timesamples = "));
    // A static flag that would otherwise carry over into whatever runs next.
    echopet::ExtraInteractions::stopSoundRecordingDueToFlush = false;
    // Keeps this case's lines out of the next case's log check.
    log.Clear();
  }
}

TEST_F(VoiceLoopTest, ATouchMutesTheReplayAndListeningResumesASecondAfterTheLastTouch) {
  Enter("MainRoom");
  HearPhrase();
  ASSERT_GE(StepUntil([&] { return Replaying(); }, 600), 0);
  Step(5);
  // Down steps one frame itself, so the checks below see the very frame of the touch.
  Down(kAway);
  EXPECT_TRUE(Playback().mute()) << "muted in the frame of the touch";
  EXPECT_FALSE(Talking()) << "and the pet stops talking";
  EXPECT_FALSE(Voice().listening());
  log.Clear();
  Step(30);  // held
  EXPECT_FALSE(log.Contains("timesamples = ")) << "the cut replay is not watched to its end";
  Up(kAway);
  // Read after Up has stepped its frame, so the wait below counts from the frame after the
  // release.
  const int passes = Voice().passesStarted();
  const int frames =
      StepUntil([&] { return Voice().passesStarted() > passes && Voice().listening(); });
  // The up frame still counts as touched; then just over a second.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 63);
  EXPECT_FALSE(Voice().touchHold());
}

TEST_F(VoiceLoopTest, AfterATouchABusyPetDoesNotListenUntilItIsFree) {
  Enter("MainRoom");
  ep::MicrophoneService::Get().HearSilence();
  StepUntil([&] { return Voice().passesStarted() == 1; });
  Tap(kAway);
  Handler().suspendActions = true;
  const int passes = Voice().passesStarted();
  // Three seconds, well past the one-second wait after a touch, so only the busy flag can be
  // holding the pet back.
  Step(180);
  EXPECT_EQ(Voice().passesStarted(), passes);
  // The hold stays set while the pet is busy, which is how listening can resume by itself once the
  // flag clears.
  EXPECT_TRUE(Voice().touchHold());
  Handler().suspendActions = false;
  Step(2);
  EXPECT_EQ(Voice().passesStarted(), passes + 1);
}

TEST_F(VoiceLoopTest, ASlapPausesListeningUntilTheNextReactionReturnsToRest) {
  Enter("MainRoom");
  ep::MicrophoneService::Get().HearSilence();
  StepUntil([&] { return Voice().passesStarted() == 1; });
  const bool suspended = Handler().suspendActions;
  Handler().PlayAnim("SlapL", 2.0f / 5.5f, 5.5f);
  EXPECT_EQ(Handler().suspendActions, suspended) << "a slap leaves the busy flag alone";
  EXPECT_FALSE(Voice().listening());
  const int passes = Voice().passesStarted();
  // Five seconds, far longer than the 2 / 5.5 = 0.36 s given for the slap.
  Step(300);
  EXPECT_EQ(Voice().passesStarted(), passes) << "no rest follows a slap";
  Handler().PlayAnim("Tickling", 1.3f, 1);
  // 1.3 s are 78 frames: 77 are too few for the return to rest, and the two that follow take it
  // past that point.
  Step(77);
  EXPECT_EQ(Voice().passesStarted(), passes);
  Step(2);
  EXPECT_EQ(Voice().passesStarted(), passes + 1) << "the tickle's return to rest listens again";
}

TEST_F(VoiceLoopTest, TheBedroomDoesNotListenUntilSomethingReturnsThePetToRest) {
  Enter("BedRoom");
  ep::MicrophoneService::Get().HearSilence();
  Step(300);
  EXPECT_EQ(Voice().passesStarted(), 0);
  // In the living room the same pause and resume starts a new pass at once.
  engine->SetPaused(true);
  engine->SetPaused(false);
  Step(60);
  EXPECT_EQ(Voice().passesStarted(), 0) << "resuming does not start the microphone here";
  Handler().RevertToIdle();
  // No frame is stepped in between: the return to rest starts the pass within the call.
  EXPECT_EQ(Voice().passesStarted(), 1);
}

TEST_F(VoiceLoopTest, PauseStopsListeningAndResumeRecordsAgain) {
  Enter("MainRoom");
  ep::MicrophoneService::Get().HearSilence();
  StepUntil([&] { return Voice().passesStarted() == 1; });
  Step(10);
  engine->SetPaused(true);
  EXPECT_TRUE(log.Contains("isPaused = True"));
  EXPECT_FALSE(Voice().listening());
  Step(100);
  EXPECT_EQ(Voice().passesStarted(), 1);
  engine->SetPaused(false);
  EXPECT_TRUE(log.Contains("isPaused = False"));
  EXPECT_TRUE(Voice().listening());
  EXPECT_EQ(Voice().passesStarted(), 2);
  // Exactly zero, since no frame has run since the resume.
  EXPECT_FLOAT_EQ(Voice().timerSinceMicrophoneStarted, 0) << "a new recording";
}

TEST_F(VoiceLoopTest, TheMicrophoneRestartsAfter51Seconds) {
  Enter("MainRoom");
  ep::MicrophoneService::Get().HearSilence();
  // The limit is 53 s, above the 51.3 s expected, so a restart that never comes ends in -1 and not
  // in an endless loop.
  const int frames = StepUntil([&] { return log.Contains("record again after 50 sec"); }, 60 * 53);
  ASSERT_GT(frames, 0);
  EXPECT_NEAR(frames / 60.0f, 0.3f + 51.0f, 0.05f) << "51 s after the first recording began";
  // Under three frames old: the timer began again with the new recording.
  EXPECT_LT(Voice().timerSinceMicrophoneStarted, 0.05f);
  EXPECT_TRUE(ep::Microphone::IsRecording(""));
}
