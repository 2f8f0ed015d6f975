#include "app/run_app.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/scenario.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/microphone_service.h"
#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/config.h"
#include "platform/core/engine.h"
#include "platform/core/frame_stats.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "scenes/game_scenes.h"

namespace echopet {
namespace {

struct Options {
  bool headless = false;
  std::string scene = "MainScene";
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string script, prefs, config, micFile, speakerFile, screenshot, log, statsFile;
  bool stats = false;
  std::optional<uint32_t> seed;
};

int Fail(const std::string& line, int code = 2) {
  std::fprintf(stderr, "echopet: %s\n", line.c_str());
  return code;
}

}  // namespace

int RunApp(int argc, char** argv) {
  Options o;
  CLI::App cli{"echopet: a talking virtual pet", "echopet"};
  cli.add_flag("--headless", o.headless, "run without a window or sound devices");
  cli.add_option("--scene", o.scene, "start in this scene (default MainScene)");
  cli.add_option("--frames", o.frames, "stop after this many frames")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds, "stop after this many seconds")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--script", o.script, "run a scenario file");
  cli.add_option("--prefs", o.prefs, "the settings file (default under $XDG_DATA_HOME/echopet)");
  cli.add_option("--config", o.config, "a TOML configuration file");
  cli.add_option("--mic-file", o.micFile, "the microphone hears this sound file");
  cli.add_option("--speaker-file", o.speakerFile, "also write what the speakers play to this WAV");
  cli.add_option("--seed", o.seed, "seed of the random generator");
  cli.add_option("--screenshot", o.screenshot, "write the last frame as PNG (window only)");
  cli.add_option("--log", o.log, "also write the log to this file");
  CLI::Option* statsOption =
      cli.add_option("--stats", o.statsFile,
                     "print frame-time statistics at exit, or write them to FILE as JSON")
          ->expected(0, 1)
          ->type_name("[FILE]");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    return Fail(e.what());
  }

  o.stats = statsOption->count() > 0;
  std::ofstream statsOut;
  if (!o.statsFile.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(o.statsFile, ec))
      return Fail("cannot write statistics file " + o.statsFile + ": it is a folder");
    statsOut.open(o.statsFile, std::ios::trunc);
    if (!statsOut) return Fail("cannot write statistics file " + o.statsFile);
  }

  if (!o.log.empty() && !ep::logging::OpenFile(o.log))
    return Fail("cannot write log file " + o.log);

  if (!o.config.empty()) {
    std::string error;
    auto config = ep::Config::Load(o.config, error);
    if (!config) return Fail(error);
    ep::Config::Set(*config);
  }

  std::optional<ep::ScenarioRunner> runner;
  if (!o.script.empty()) {
    std::string error;
    auto scenario = ep::Scenario::Load(o.script, error);
    if (!scenario) return Fail(error);
    runner.emplace(std::move(*scenario));
  }

  for (const std::string* file : {&o.micFile}) {
    std::error_code ec;
    if (!file->empty() && !std::filesystem::is_regular_file(*file, ec))
      return Fail("cannot read sound file " + *file);
  }

  ep::Random::Seed(o.seed.value_or(
      o.headless
          ? 1u
          : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  ep::PrefsStore::Open(o.prefs.empty() ? ep::PrefsStore::DefaultPath() : o.prefs);
  if (runner) runner->ApplyLeadingPrefs();

  std::unique_ptr<ep::Backend> backend;
  if (!o.headless) {
    std::string error;
    const auto& cfg = ep::Config::Get();
    auto window = ep::WindowBackend::Open(cfg.windowWidth, cfg.windowHeight, error);
    if (!window) return Fail(error, 1);
    if (window->videoDriver() == "offscreen")
      ep::Log(
          "no display found: drawing off-screen (screenshots work; use --headless to run "
          "without a window)");
    backend = std::move(window);
  }

  ep::EngineOptions engineOptions;
  engineOptions.headless = o.headless;
  ep::Engine engine(engineOptions, std::move(backend));
  RegisterGame(engine);
  if (!engine.scenes().Exists(o.scene)) {
    std::string known;
    for (const auto& n : engine.scenes().Names()) known += (known.empty() ? "" : ", ") + n;
    return Fail("unknown scene \"" + o.scene + "\" (scenes: " + known + ")");
  }

  // Sound and microphone come up with the engine (the microphone registers the `mic` probe).
  auto& audio = engine.Service<ep::AudioSystem>();
  engine.Service<ep::MicrophoneService>();
  if (!o.micFile.empty()) {
    std::string error;
    if (!engine.probes().micFile(o.micFile, error)) return Fail(error);
  }
  if (!o.speakerFile.empty()) {
    std::string error;
    if (!audio.WriteSpeakersTo(o.speakerFile, error)) return Fail(error);
  }

  engine.LoadSceneImmediately(o.scene);
  if (runner) runner->Attach(engine);

  auto* window = dynamic_cast<ep::WindowBackend*>(engine.backend());
  if (!o.screenshot.empty() && !window)
    ep::Log("--screenshot needs the window; headless runs draw nothing");

  ep::FrameStats frameStats;
  if (o.stats) engine.SetFrameStats(&frameStats);
  const double startReal = ep::Time::realtimeAsDouble();
  for (long long frame = 0;; ++frame) {
    if (engine.quitRequested()) break;
    if (o.frames && frame >= *o.frames) break;
    if (o.seconds && ep::Time::realtimeAsDouble() - startReal >= *o.seconds - 1e-9) break;
    if (runner && runner->finished()) break;
    engine.Step();
  }
  if (o.stats) {
    engine.SetFrameStats(nullptr);
    const auto summary = frameStats.Summarize();
    if (statsOut.is_open())
      statsOut << ep::FrameStats::ToJson(summary);
    else
      std::printf("%s", ep::FrameStats::ToText(summary).c_str());
  }
  if (window && !o.screenshot.empty()) {
    window->RequestScreenshot(o.screenshot);
    engine.Step();
    if (!window->lastScreenshotOk()) return Fail("could not write screenshot " + o.screenshot, 1);
  }
  if (runner && runner->failed()) {
    std::fprintf(stderr, "echopet: %s\n", runner->failure().c_str());
    return 1;
  }
  return 0;
}

}  // namespace echopet
