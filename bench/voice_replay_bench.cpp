// Where the pet's replay starts and stops against where the speech starts and ends in the
// heard file, for spoken phrases of different lengths (espeak-ng makes them). Reported as
// counters in milliseconds of the recording; the time column is the headless run's cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "character/animation_handler.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/microphone_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "scenes/game_scenes.h"
#include "voice/voice_recognition_repeating.h"

namespace {

const char* const kPhrases[] = {
    "Hi!",
    "Hello little pet, how are you today?",
    "Once upon a time there was a small orange cat who loved to sing songs to the moon every "
    "night.",
};

// First and last sample louder than a speaking floor, in milliseconds.
std::pair<double, double> SpeechSpan(const ep::AudioClip& clip) {
  std::vector<float> s(static_cast<size_t>(clip.samples()));
  clip.GetData(s, 0);
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(s.size()); ++i)
    if (std::fabs(s[i]) > 0.02f) {
      if (first < 0) first = i;
      last = i;
    }
  return {1000.0 * first / clip.frequency(), 1000.0 * last / clip.frequency()};
}

void ReplayAgainstSpeech(benchmark::State& state) {
  const std::string text = kPhrases[state.range(0)];
  const auto wav = std::filesystem::temp_directory_path() /
                   ("echopet-phrase-" + std::to_string(state.range(0)) + ".wav");
  const std::string command = "espeak-ng -w '" + wav.string() + "' \"" + text + "\" 2>/dev/null";
  if (std::system(command.c_str()) != 0) {
    state.SkipWithError("espeak-ng is not installed");
    return;
  }
  std::string error;
  auto clip = ep::AudioClip::Load(wav.string(), error);
  if (!clip) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto [speechStart, speechEnd] = SpeechSpan(*clip);
  double replayStart = 0, replayEnd = 0;
  ep::logging::SetStderrEnabled(false);
  for (auto _ : state) {
    ep::PrefsStore::OpenInMemory();
    ep::logging::Capture log;
    ep::Engine engine;
    echopet::RegisterGame(engine);
    engine.LoadSceneImmediately("MainRoom");
    engine.Step();
    ep::MicrophoneService::Get().HearFile(wav.string(), error);
    auto* voice = echopet::AnimationHandler::_instance->myCharacter
                      ->GetComponent<echopet::VoiceRecognitionRepeating>();
    int started = -1;
    for (int frame = 0; frame < 60 * 30 && !log.Contains("timesamples = "); ++frame) {
      engine.Step();
      auto* play = echopet::AnimationHandler::_instance->audioPlayingSource.get();
      if (started < 0 && play->isPlaying()) started = voice->replayStart();
    }
    std::smatch m;
    for (const auto& l : log.lines())
      if (std::regex_search(l.text, m, std::regex("timesamples = (\\d+)")))
        replayEnd = 1000.0 * std::stoi(m[1]) / 44100;
    replayStart = 1000.0 * started / 44100;
  }
  ep::logging::SetStderrEnabled(true);
  // The recording begins when the file begins, so both share one timeline.
  state.counters["speech_start_ms"] = speechStart;
  state.counters["speech_end_ms"] = speechEnd;
  state.counters["replay_start_ms"] = replayStart;
  state.counters["replay_stop_ms"] = replayEnd;
  state.SetLabel(text.substr(0, 24));
}
BENCHMARK(ReplayAgainstSpeech)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
