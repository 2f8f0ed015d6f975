/*
 * Plays a parsed scenario against the running engine, one frame at a time. ApplyLeadingPrefs works
 * on the settings alone, then Attach hooks OnFrameStart into the engine. Each frame start first
 * sends the release owed by an earlier tap, then runs commands from next_ on until one has to
 * wait, one fails or the list ends. Execute reaches the game through input, scenes, stored
 * settings and the engine's probes, and indexes the words of a command without size checks because
 * parsing has already checked their shape. Once finished_ is set the hook does nothing.
 */
#include "app/scenario.h"

#include <filesystem>

#include "app/scenario_syntax.h"
#include "platform/backend/window_backend.h"
#include "platform/core/engine.h"
#include "platform/core/input_file.h"
#include "platform/core/input_state.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace ep {
namespace {

// The first provider that knows the object answers. A missing object and one that no provider can
// place give the same empty result, so the caller's message covers both.
std::optional<Vec2> ScreenPointOf(Engine& engine, const std::string& name) {
  GameObject* o = engine.world().Find(name);
  if (!o) return std::nullopt;
  for (auto& provider : engine.probes().screenPoint)
    if (auto p = provider(*o)) return p;
  return std::nullopt;
}

}  // namespace

using namespace scenario_syntax;

ScenarioRunner::ScenarioRunner(Scenario scenario) : scenario_(std::move(scenario)) {}

// Moves next_ past what it carries out, so Execute does not run those lines again; a "set" after
// any other command is left for its own frame. These lines are not reported to the command
// observer.
void ScenarioRunner::ApplyLeadingPrefs() {
  while (next_ < scenario_.commands.size() && scenario_.commands[next_].words[0] == "set") {
    const auto& w = scenario_.commands[next_].words;
    if (w[3] == "missing")
      PrefsStore::DeleteKey(w[2]);
    else
      PrefsStore::SetInt(w[2], PrefValue(w[3]));
    ++next_;
  }
}

// The hook keeps a pointer to this runner, so the runner must stay where it is and live as long as
// the engine calls the hook.
void ScenarioRunner::Attach(Engine& engine) {
  engine_ = &engine;
  engine.SetFrameStartHook([this] { OnFrameStart(); });
}

// With folder "runs", "a.wav" becomes "a.wav" inside "runs"; an absolute name, or a scenario
// without a folder, leaves the name as written.
std::string ScenarioRunner::Resolve(const std::string& file) const {
  const std::filesystem::path p(file);
  if (p.is_absolute() || scenario_.folder.empty()) return file;
  return (std::filesystem::path(scenario_.folder) / p).string();
}

// Sets finished_ along with failed_, which is what stops the loop in OnFrameStart after the
// failing line.
void ScenarioRunner::Fail(const ScenarioCommand& c, const std::string& seen, int exitCode) {
  failed_ = true;
  finished_ = true;
  exitCode_ = exitCode;
  failure_ =
      "scenario line " + std::to_string(c.line) + ": " + Printable(c.source, 200) + " -- " + seen;
}

// A wait still running has not moved next_, so it is the line named as not run.
void ScenarioRunner::GameEnded() {
  if (finished_) return;
  // A tap in flight has run its line already; the first line not run is the next one.
  if (next_ < scenario_.commands.size())
    Fail(scenario_.commands[next_], "not run: the game ended before this line");
  else
    finished_ = true;
}

void ScenarioRunner::OnFrameStart() {
  if (finished_) return;
  // The release goes out before further commands: a tap run in frame 10 is released in frame 11,
  // and the lines after it run in frame 11 behind that release.
  if (pendingUp_) {
    engine_->input().PushPointerUp({upX_, upY_});
    pendingUp_ = false;
  }
  while (next_ < scenario_.commands.size() && !finished_) {
    // On false next_ is not touched here: a wait stays current and is asked again, while a tap or
    // screenshot has already advanced it.
    if (!Execute(scenario_.commands[next_])) return;
    ++next_;
  }
  // A tap or screenshot on the last line returns above, so the scenario finishes one frame later,
  // after the release has been sent.
  if (next_ >= scenario_.commands.size() && !pendingUp_) finished_ = true;
}

// True also follows a failure, since finished_ then ends the caller's loop.
bool ScenarioRunner::Execute(const ScenarioCommand& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  Engine& e = *engine_;

  if (cmd == "wait") {
    // The target is fixed on the first call; later frames only compare against it. "wait 30f" met
    // at frame 100 sets 130, and the next line runs in frame 130. A target of -1 marks the clock
    // that is not in use.
    if (!waiting_) {
      bool frames;
      double amount;
      ParseDuration(w[1], frames, amount);
      waiting_ = true;
      waitUntilFrame_ = frames ? Time::frameCount() + static_cast<long long>(amount) : -1;
      waitUntilTime_ = frames ? -1 : Time::timeAsDouble() + amount;
    }
    // The small slack keeps rounding in the summed time from costing one more frame.
    const bool done = waitUntilFrame_ >= 0 ? Time::frameCount() >= waitUntilFrame_
                                           : Time::timeAsDouble() >= waitUntilTime_ - 1e-9;
    if (!done) return false;
    waiting_ = false;
    return true;
  }
  if (cmd == "set") {
    if (w[3] == "missing")
      PrefsStore::DeleteKey(w[2]);
    else
      PrefsStore::SetInt(w[2], PrefValue(w[3]));
    if (commandObserver_) commandObserver_("set pref " + w[2] + " " + w[3]);
    return true;
  }
  if (cmd == "load") {
    if (!e.scenes().Exists(w[1]))
      Fail(c, "no scene named \"" + Printable(w[1]) + "\"");
    else
      e.scenes().LoadNow(w[1]);
    if (commandObserver_) commandObserver_("load " + w[1]);
    return true;
  }
  if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
    Vec2 p;
    // The name is looked up when the command runs, so the point is where the object is in this
    // frame.
    if (w[1][0] == '@') {
      auto at = ScreenPointOf(e, w[1].substr(1));
      if (!at) {
        Fail(c, "no active object \"" + Printable(w[1].substr(1)) + "\" with a screen point");
        return true;
      }
      p = *at;
    } else {
      ParseCoordinate(w[1], p.x);
      ParseCoordinate(w[2], p.y);
    }
    // The move comes first so that the pointer is already at the point when the press arrives.
    if (cmd == "tap" || cmd == "down") {
      e.input().PushPointerMove(p);
      e.input().PushPointerDown(p);
    }
    if (cmd == "move") e.input().PushPointerMove(p);
    if (cmd == "up") e.input().PushPointerUp(p);
    if (cmd == "tap") {
      pendingUp_ = true;
      upX_ = p.x;
      upY_ = p.y;
      // The caller skips its own increment on false; without this one the tap would repeat every
      // frame.
      ++next_;
      return false;  // the rest waits for the frame that carries the release
    }
    return true;
  }
  if (cmd == "click") {
    GameObject* o = e.world().Find(w[1].substr(1));
    if (!o) {
      Fail(c, "no active object \"" + Printable(w[1].substr(1)) + "\"");
      return true;
    }
    if (e.probes().click.empty()) {
      Fail(c, "click is not available yet (no UI toolkit)");
      return true;
    }
    // Sends no pointer events: the first probe that accepts the object does the click.
    for (auto& click : e.probes().click)
      if (click(*o)) {
        if (commandObserver_) commandObserver_("click @\"" + o->name() + "\"");
        return true;
      }
    Fail(c, "\"" + o->name() + "\" is not a button");
    return true;
  }
  if (cmd == "key") {
    e.input().PushKeyDown(Key::Escape);
    return true;
  }
  if (cmd == "mic") {
    if (!e.probes().micFile) {
      Fail(c, "the microphone is not available yet");
      return true;
    }
    std::string error;
    // An empty name asks the probe for silence. The observer gets an absolute path below, so a
    // recorded line does not depend on the scenario's folder.
    const std::string file = w[1] == "silence" ? "" : Resolve(w[1]);
    if (!e.probes().micFile(file, error))
      Fail(c, error, 2);
    else if (commandObserver_)
      commandObserver_(file.empty() ? "mic silence"
                                    : "mic \"" + std::filesystem::absolute(file).string() + "\"");
    return true;
  }
  if (cmd == "pause" || cmd == "resume") {
    e.SetPaused(cmd == "pause");
    return true;
  }
  if (cmd == "screenshot") {
    if (e.probes().screenshot) {
      std::string error;
      if (!e.probes().screenshot(w[1], error)) {
        Fail(c, error);
        return true;
      }
    } else if (auto* window = dynamic_cast<WindowBackend*>(e.backend())) {
      window->RequestScreenshot(w[1]);
    } else {
      LogNotice("screenshot " + w[1] + " skipped: headless runs draw nothing");
    }
    // The picture is written when this frame is drawn: the lines after it wait for the
    // next frame, so it shows the game as this line found it (headless runs alike, so a
    // scenario counts the same frames in both).
    ++next_;
    return false;
  }
  // expect ...
  const std::string& what = w[1];
  if (what == "log") {
    const auto& lines = log_.lines();
    // The mark moves just past the match, so successive expectations must match in order and one
    // logged line cannot satisfy two. With "a" then "b" logged, expecting "b" sets the mark to 2
    // and a following "a" fails.
    for (size_t i = logMark_; i < lines.size(); ++i)
      if (lines[i].text.find(w[2]) != std::string::npos) {
        logMark_ = i + 1;
        return true;
      }
    Fail(c, lines.size() > logMark_
                ? "last line logged: \"" + Printable(lines.back().text, 200) + "\""
                : "nothing logged since the last expect log");
    return true;
  }
  if (what == "pref") {
    const bool has = PrefsStore::HasKey(w[2]);
    const std::string seen = has ? std::to_string(PrefsStore::GetInt(w[2])) : "missing";
    // Both sides are compared as printed integers, so an expected "007" matches a stored 7, and a
    // stored 0 still differs from "missing".
    if (seen != (w[3] == "missing" ? "missing" : std::to_string(PrefValue(w[3]))))
      Fail(c, "stored " + Printable(w[2]) + " is " + seen);
    return true;
  }
  if (what == "scene") {
    if (e.scenes().activeName() != w[2])
      Fail(c, "the scene is \"" + e.scenes().activeName() + "\"");
    return true;
  }
  // An expectation about a name that no object of the scene has had is a mistake in the
  // scenario (or a renamed object), never a pass; inactive and destroyed ones count.
  const std::string name = w[2].substr(1);
  if (!e.world().EverNamed(name)) {
    Fail(c, "no object named \"" + Printable(name) + "\"");
    return true;
  }
  if (what == "active") {
    const bool active = e.world().Find(name) != nullptr;
    if (active != (w[3] == "true")) Fail(c, active ? "it is active" : "it is inactive");
    return true;
  }
  GameObject* o = e.world().Find(name);
  if (!o) {
    Fail(c, "no active object \"" + Printable(name) + "\"");
    return true;
  }
  if (what == "text") {
    for (auto& provider : e.probes().text)
      if (auto t = provider(*o)) {
        if (*t != w[3]) Fail(c, "its text is \"" + Printable(*t, 200) + "\"");
        return true;
      }
    Fail(c, e.probes().text.empty() ? "widget text is not available yet" : "it shows no text");
    return true;
  }
  // playing
  for (auto& provider : e.probes().playing)
    if (auto p = provider(*o, w[3])) {
      // The outer optional says whether this provider handles the object, the inner value whether
      // the clip is playing.
      if (!*p) Fail(c, "it does not play \"" + w[3] + "\"");
      return true;
    }
  Fail(c,
       e.probes().playing.empty() ? "clip players are not available yet" : "it has no clip player");
  return true;
}

}  // namespace ep
