/*
 * Turns a command line into one run of the game and an exit code. The options and most of the
 * files they name are checked first, then the settings store, the window, the engine and its sound
 * services come up in that order. The optional scenario runner, recorder and monkey are set up
 * around the loading of the start scene. One loop then steps the engine until a limit, a quit or a
 * finished driver ends it. Results follow in a fixed order (statistics, screenshot, recording,
 * monkey, scenario), and the first one that fails decides the exit code.
 */
#include "app/run_app.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <unistd.h>

#include "app/monkey.h"
#include "app/scenario.h"
#include "app/scenario_recorder.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/microphone_service.h"
#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/asset_cache.h"
#include "platform/core/build_identity.h"
#include "platform/core/config.h"
#include "platform/core/engine.h"
#include "platform/core/frame_stats.h"
#include "platform/core/input_file.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/render/font.h"
#include "scenes/art/app_icon.h"
#include "scenes/game_scenes.h"

namespace echopet {
namespace {

// The parsed command line. The optional members tell "not given" from a given zero: --frames 0
// stops before the first step, while without --frames there is no frame limit. An empty string
// means that its option was not given.
struct Options {
  bool headless = false;
  bool verbose = false;
  bool fullscreen = false;
  std::string scene = "MainScene";
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string script, prefs, config, micFile, speakerFile, screenshot, log, record, statsFile;
  // Not bound to the parser: --stats may come without a FILE, so this is set from the option's
  // count after parsing.
  bool stats = false;
  std::optional<uint32_t> seed;
  std::optional<long long> monkey;
};

// Prints the one-line reason and hands back the exit code, so a caller can write "return
// Fail(...)". The code is 2 unless the caller passes another; 1 is used for a window that does not
// open, a screenshot that is not written and a rule the monkey broke.
int Fail(const std::string& line, int code = 2) {
  std::fprintf(stderr, "echopet: %s\n", line.c_str());
  return code;
}

// A finite number in [low, high] (CLI11's own range check lets nan through).
CLI::Validator FiniteIn(double low, double high) {
  // CLI11 takes an empty string from the check as "accepted" and any other text as the error
  // message.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        // The whole text must be a number: "12x" parses as 12 but leaves p short of the end. The
        // isfinite test is needed because nan compares false with both bounds and would pass them.
        if (ec != std::errc() || p != end || !std::isfinite(v) || v < low || v > high)
          return "must be a number from " + CLI::detail::to_string(low) + " to " +
                 CLI::detail::to_string(high);
        return "";
      },
      "NUMBER");
}

}  // namespace

int RunApp(int argc, char** argv) {
  Options o;
  CLI::App cli{"echopet: a talking virtual pet", "echopet"};
  cli.add_flag("--headless", o.headless, "run without a window or sound devices");
  cli.add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 or Alt+Enter toggles)");
  cli.add_option("--scene", o.scene, "start in this scene (default MainScene)");
  cli.add_option("--frames", o.frames, "stop after this many frames")->check(FiniteIn(0, 1e12));
  cli.add_option("--seconds", o.seconds, "stop after this many seconds")->check(FiniteIn(0, 1e9));
  cli.add_option("--script", o.script, "run a scenario file");
  cli.add_option("--prefs", o.prefs, "the settings file (default under $XDG_DATA_HOME/echopet)");
  cli.add_option("--config", o.config, "a TOML configuration file");
  cli.add_option("--mic-file", o.micFile, "the microphone hears this sound file");
  cli.add_option("--speaker-file", o.speakerFile, "also write what the speakers play to this WAV");
  cli.add_option("--seed", o.seed, "seed of the random generator");
  cli.add_option("--screenshot", o.screenshot, "write the last frame as PNG (window only)");
  cli.add_option("--log", o.log, "also write the log to this file");
  cli.add_option("--monkey", o.monkey,
                 "N random input events across every scene, checking the game's rules; a "
                 "broken rule writes a scenario that reproduces it")
      ->check(FiniteIn(1, 1e9));
  cli.add_option("--record", o.record, "write the input of the run to this scenario file");
  cli.add_flag("--verbose", o.verbose,
               "also show the game's log and what was chosen at start on the terminal");
  // The option itself is kept because a bare --stats leaves no file name behind; only its count
  // shows that it was given.
  CLI::Option* statsOption =
      cli.add_option("--stats", o.statsFile,
                     "print frame-time statistics at exit, or write them to FILE as JSON")
          ->expected(0, 1)
          ->type_name("[FILE]");
  try {
    // CallForHelp is itself a ParseError, so it has to be caught first; otherwise --help would end
    // as a failure with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    return Fail(e.what());
  }

  // Set before the first debug line below, so that the choices made at start can show on the
  // terminal.
  ep::logging::SetVerbose(o.verbose);
  if (!o.log.empty()) {
    // A FIFO or a device would block or swallow the log: only a regular file (or a new one).
    if (const std::string why = ep::NotARegularFile(o.log); !why.empty())
      return Fail("cannot write log file " + ep::Printable(o.log, 200) + ": " + why);
    if (!ep::logging::OpenFile(o.log)) return Fail("cannot write log file " + o.log);
  }

  // The window keeps generated assets (font atlas, icons, tunes) between runs for a quick
  // start; headless runs, the tests' and benchmarks', always make them afresh.
  if (!o.headless) {
    ep::AssetCache::UseShared(ep::AssetCache(ep::AssetCache::DefaultFolder(), ep::BuildId()));
    const auto& cache = ep::AssetCache::Shared();
    ep::LogDebug(cache.enabled() ? "asset cache: " + cache.folder().string()
                                 : std::string("asset cache: off (no cache folder or build id)"));
  }

  o.stats = statsOption->count() > 0;
  // Opened now rather than at exit, so a path that cannot be written fails before the run. Opening
  // truncates, so an earlier file is emptied even if a later check ends the start.
  std::ofstream statsOut;
  if (!o.statsFile.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(o.statsFile, ec))
      return Fail("cannot write statistics file " + o.statsFile + ": it is a folder");
    // Like the log: a FIFO or a device would block or swallow it.
    if (const std::string why = ep::NotARegularFile(o.statsFile); !why.empty())
      return Fail("cannot write statistics file " + ep::Printable(o.statsFile, 200) + ": " + why);
    statsOut.open(o.statsFile, std::ios::trunc);
    if (!statsOut) return Fail("cannot write statistics file " + o.statsFile);
  }

  if (!o.config.empty()) {
    std::string error;
    auto config = ep::Config::Load(o.config, error);
    if (!config) return Fail(error);
    // Must come before the window opens, which takes its size from this configuration.
    ep::Config::Set(*config);
  }

  if (o.monkey && !o.script.empty()) return Fail("--monkey and --script do not go together");
  if (o.monkey && !o.record.empty())
    return Fail(
        "--monkey and --record do not go together (a monkey that fails writes its scenario)");
  // Only the kind of file is checked here; the recording is written after the run.
  if (!o.record.empty())
    if (const std::string why = ep::NotARegularFile(o.record); !why.empty())
      return Fail("cannot write scenario " + ep::Printable(o.record, 200) + ": " + why);

  // The scenario is parsed here, so a bad one fails before a window appears; the runner is
  // attached only once the start scene is loaded.
  std::optional<ep::ScenarioRunner> runner;
  if (!o.script.empty()) {
    std::string error;
    auto scenario = ep::Scenario::Load(o.script, error);
    if (!scenario) return Fail(error);
    runner.emplace(std::move(*scenario));
  }

  for (const std::string* file : {&o.micFile}) {
    std::error_code ec;
    // NotARegularFile has no complaint about a path that does not exist yet, so an empty answer
    // here means that the file is missing.
    if (!file->empty() && !std::filesystem::is_regular_file(*file, ec))
      return Fail("cannot read sound file " + ep::Printable(*file, 200) +
                  (ep::NotARegularFile(*file).empty() ? ": no such file"
                                                      : ": " + ep::NotARegularFile(*file)));
  }

  // A headless run without --seed starts from 1 and so draws the same sequence each time; a window
  // run takes the low 32 bits of the clock.
  ep::Random::Seed(o.seed.value_or(
      o.headless
          ? 1u
          : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  {
    std::string path = o.prefs, error;
    if (path.empty()) {
      auto place = ep::PrefsStore::DefaultPath(error);
      if (!place) return Fail(error);
      path = *place;
    }
    ep::LogDebug("settings: " + path);
    // Refused is the one result that ends the run; with any other the start goes on.
    if (ep::PrefsStore::Open(path) == ep::PrefsStore::Opened::Refused)
      return Fail(ep::PrefsStore::openError());
  }
  // Needs the open store, and comes before the engine is made, so the game starts with the
  // scenario's settings already in place.
  if (runner) runner->ApplyLeadingPrefs();

  std::unique_ptr<ep::Backend> backend;
  if (!o.headless) {
    // The menu's font, icons, pictures and tune, made (or read back) on worker threads
    // while the window and the sound come up.
    ep::Font::BakeInBackground(ep::FontStyle::Bold);
    PrepareAssetsInBackground();
    std::string error;
    const auto& cfg = ep::Config::Get();
    auto window = ep::WindowBackend::Open(cfg.windowWidth, cfg.windowHeight, error, o.fullscreen);
    if (!window) return Fail(error, 1);
    window->SetIcon(64, echopet::art::PaintAppIcon(64).Rgba());
    backend = std::move(window);
  }

  ep::EngineOptions engineOptions;
  engineOptions.headless = o.headless;
  // The backend is null in a headless run. The engine takes it over here, so later code reaches
  // the window through engine.backend().
  ep::Engine engine(engineOptions, std::move(backend));
  RegisterGame(engine);
  // The scene names exist only after RegisterGame, so --scene is checked here and not with the
  // other options.
  if (!engine.scenes().Exists(o.scene)) {
    std::string known;
    for (const auto& n : engine.scenes().Names()) known += (known.empty() ? "" : ", ") + n;
    return Fail("unknown scene \"" + o.scene + "\" (scenes: " + known + ")");
  }

  // Sound and microphone come up with the engine (the microphone registers the `mic` probe).
  // The microphone first: it keeps the sound system up, so when there is no output device
  // the failed output open does not shut it down only for the microphone to start it again
  // (stopping SDL's ALSA hotplug thread alone takes up to 100 ms).
  engine.Service<ep::MicrophoneService>();
  auto& audio = engine.Service<ep::AudioSystem>();
  if (!o.micFile.empty()) {
    std::string error;
    if (!engine.probes().micFile(o.micFile, error)) return Fail(error);
  }
  if (!o.speakerFile.empty()) {
    std::string error;
    if (!audio.WriteSpeakersTo(o.speakerFile, error)) return Fail(error);
  }

  // The recorder (and the monkey's) see the run from its first frame on.
  std::unique_ptr<ScenarioRecorder> recorder;
  if (!o.record.empty()) {
    recorder = std::make_unique<ScenarioRecorder>(engine);
    recorder->Comment("replay: echopet --headless --scene " + o.scene + " --script FILE");
    // With a script as well, the runner's commands are noted in the recording along with the
    // input.
    if (runner) runner->SetCommandObserver([&](const std::string& line) { recorder->Note(line); });
  }
  std::unique_ptr<Monkey> monkey;
  std::filesystem::path monkeyFolder;
  if (o.monkey) {
    std::error_code ec;
    // The process id in the folder name keeps monkeys that run at the same time apart.
    monkeyFolder =
        std::filesystem::temp_directory_path(ec) / ("echopet-monkey-" + std::to_string(::getpid()));
    std::filesystem::create_directories(monkeyFolder, ec);
    const std::string phrase = (monkeyFolder / Monkey::kPhraseName).string();
    std::string error;
    if (!Monkey::WritePhrase(phrase, error)) return Fail(error);
    // The monkey's seed is 1 unless --seed is given, in a window too, where the game's own
    // generator starts from the clock.
    monkey = std::make_unique<Monkey>(engine, *o.monkey, o.seed.value_or(1), phrase);
  }

  engine.LoadSceneImmediately(o.scene);
  if (runner) runner->Attach(engine);
  if (monkey) monkey->Attach();

  // Borrowed from the engine; null in a headless run, which the screenshot code below relies on.
  auto* window = dynamic_cast<ep::WindowBackend*>(engine.backend());
  if (!o.screenshot.empty() && !window)
    ep::LogNotice("--screenshot needs the window; headless runs draw nothing");

  ep::FrameStats frameStats;
  if (o.stats) engine.SetFrameStats(&frameStats);
  const double startReal = ep::Time::realtimeAsDouble();
  // The stop conditions are tested before the step, so --frames 3 steps frames 0, 1 and 2 and
  // leaves when frame is 3. A quit is looked at first, so that the runner hears of it even when a
  // limit is reached at the same moment.
  for (long long frame = 0;; ++frame) {
    if (engine.quitRequested()) {
      if (runner) runner->GameEnded();
      if (monkey)
        ep::LogNotice("monkey: the game quit after " + std::to_string(monkey->eventsDone()) +
                      " events");
      break;
    }
    if (monkey && monkey->finished()) break;
    if (o.frames && frame >= *o.frames) break;
    // The small tolerance counts a sum of frame times that rounds to just under the limit as
    // reached: 0.9999999999 is enough for --seconds 1.
    if (o.seconds && ep::Time::realtimeAsDouble() - startReal >= *o.seconds - 1e-9) break;
    if (runner && runner->finished()) break;
    engine.Step();
    // The rooms' drawing code is built on a worker while the first scene shows; started
    // once the first frame is on the screen, which needs none of it.
    if (frame == 0 && !o.headless) WarmLooksInBackground();
  }
  if (o.stats) {
    // Detached before the summary, so the extra step for the screenshot is not counted and the
    // engine keeps no pointer to this local.
    engine.SetFrameStats(nullptr);
    const auto summary = frameStats.Summarize();
    if (statsOut.is_open())
      statsOut << ep::FrameStats::ToJson(summary);
    else
      std::printf("%s", ep::FrameStats::ToText(summary).c_str());
  }
  if (window && !o.screenshot.empty()) {
    // The request is served by one more step, so the picture shows a frame beyond the limit given
    // by --frames, and its result can be read only after that step.
    window->RequestScreenshot(o.screenshot);
    engine.Step();
    if (!window->lastScreenshotOk()) return Fail("could not write screenshot " + o.screenshot, 1);
  }
  if (recorder) {
    std::string error;
    if (!recorder->Save(o.record, error)) return Fail(error);
  }
  if (monkey) {
    std::error_code ec;
    if (monkey->failure()) {
      std::string error;
      // Saved to the working directory before the temporary folder is removed, because saving
      // copies the phrase file out of that folder.
      const std::string file = monkey->SaveReproduction(".", error);
      std::filesystem::remove_all(monkeyFolder, ec);
      return Fail("monkey: " + *monkey->failure() + " (after " +
                      std::to_string(monkey->eventsDone()) + " events); " +
                      (file.empty() ? error : "reproduce with --headless --script " + file),
                  1);
    }
    std::filesystem::remove_all(monkeyFolder, ec);
    ep::LogNotice("monkey: " + std::to_string(monkey->eventsDone()) + " events, " +
                  std::to_string(engine.scenes().Names().size()) + " scenes, no rule broken");
  }
  // Looked at last: a failed screenshot or recording has already returned with its own code.
  if (runner && runner->failed()) {
    std::fprintf(stderr, "echopet: %s\n", runner->failure().c_str());
    return runner->exitCode();
  }
  return 0;
}

}  // namespace echopet
