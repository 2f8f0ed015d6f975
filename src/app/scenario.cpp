#include "app/scenario.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/backend/window_backend.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace ep {
namespace {

// Splits a line into words; "quoted text" is one word, where \n is a line break and a
// backslash keeps any other character as it is. Returns false on an open quote.
bool Split(const std::string& line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
      if (line[i] == '"') {
        quoted = true;
        ++i;
        while (i < line.size() && line[i] != '"') {
          if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            word += line[i] == 'n' ? '\n' : line[i];  // \n is a line break
            ++i;
            continue;
          }
          word += line[i++];
        }
        if (i >= line.size()) {
          error = "unterminated quote";
          return false;
        }
        ++i;
      } else {
        word += line[i++];
      }
    }
    if (!word.empty() || quoted) words.push_back(word);
  }
  return true;
}

bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// "30f" frames or "1.5s" seconds.
bool ParseDuration(const std::string& s, bool& frames, double& amount) {
  if (s.size() < 2) return false;
  const char unit = s.back();
  if (unit != 'f' && unit != 's') return false;
  frames = unit == 'f';
  return ParseFloat(s.substr(0, s.size() - 1), amount) && amount >= 0;
}

// The arity rules of each command, checked when the file is read.
std::string CheckSyntax(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  auto point = [&](size_t at) -> bool {
    if (w.size() == at + 1 && w[at].size() > 1 && w[at][0] == '@') return true;
    double x, y;
    return w.size() == at + 2 && ParseFloat(w[at], x) && ParseFloat(w[at + 1], y);
  };
  if (cmd == "set") {
    long long v;
    if (w.size() == 4 && w[1] == "pref" && (w[3] == "missing" || ParseInt(w[3], v))) return "";
    return "expected: set pref KEY VALUE | set pref KEY missing";
  }
  if (cmd == "load") return w.size() == 2 ? "" : "expected: load SCENE";
  if (cmd == "wait") {
    bool f;
    double a;
    return w.size() == 2 && ParseDuration(w[1], f, a) ? "" : "expected: wait 30f | wait 1.5s";
  }
  if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up")
    return point(1) ? "" : "expected: " + cmd + " X Y | " + cmd + " @Name";
  if (cmd == "click") return w.size() == 2 && w[1][0] == '@' ? "" : "expected: click @ButtonName";
  if (cmd == "key") return w.size() == 2 && w[1] == "escape" ? "" : "expected: key escape";
  if (cmd == "mic") return w.size() == 2 ? "" : "expected: mic FILE | mic silence";
  if (cmd == "pause" || cmd == "resume") return w.size() == 1 ? "" : "expected: " + cmd;
  if (cmd == "screenshot") return w.size() == 2 ? "" : "expected: screenshot FILE.png";
  if (cmd == "expect") {
    if (w.size() < 2) return "expected: expect log|pref|scene|active|text|playing ...";
    const std::string& what = w[1];
    long long v;
    if (what == "log" && w.size() == 3) return "";
    if (what == "pref" && w.size() == 4 && (w[3] == "missing" || ParseInt(w[3], v))) return "";
    if (what == "scene" && w.size() == 3) return "";
    if (what == "active" && w.size() == 4 && w[2][0] == '@' && (w[3] == "true" || w[3] == "false"))
      return "";
    if ((what == "text" || what == "playing") && w.size() == 4 && w[2][0] == '@') return "";
    return "malformed expect; see the scenario format in README.md";
  }
  return "unknown command \"" + cmd + "\"";
}

std::optional<Vec2> ScreenPointOf(Engine& engine, const std::string& name) {
  GameObject* o = engine.world().Find(name);
  if (!o) return std::nullopt;
  for (auto& provider : engine.probes().screenPoint)
    if (auto p = provider(*o)) return p;
  return std::nullopt;
}

}  // namespace

std::optional<Scenario> Scenario::Parse(const std::string& text, const std::string& fileName,
                                        std::string& error) {
  Scenario s;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    ScenarioCommand c;
    c.line = n;
    c.source = line;
    std::string why;
    if (!Split(line, c.words, why)) {
      error = fileName + ":" + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    if (c.words.empty()) continue;
    why = CheckSyntax(c.words);
    if (!why.empty()) {
      error = fileName + ":" + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    s.commands.push_back(std::move(c));
  }
  return s;
}

std::optional<Scenario> Scenario::Load(const std::string& path, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "cannot read scenario " + path;
    return std::nullopt;
  }
  std::stringstream buf;
  buf << f.rdbuf();
  auto scenario = Parse(buf.str(), path, error);
  if (scenario) scenario->folder = std::filesystem::path(path).parent_path().string();
  return scenario;
}

ScenarioRunner::ScenarioRunner(Scenario scenario) : scenario_(std::move(scenario)) {}

void ScenarioRunner::ApplyLeadingPrefs() {
  while (next_ < scenario_.commands.size() && scenario_.commands[next_].words[0] == "set") {
    const auto& w = scenario_.commands[next_].words;
    if (w[3] == "missing")
      PrefsStore::DeleteKey(w[2]);
    else
      PrefsStore::SetInt(w[2], static_cast<int32_t>(std::stoll(w[3])));
    ++next_;
  }
}

void ScenarioRunner::Attach(Engine& engine) {
  engine_ = &engine;
  engine.SetFrameStartHook([this] { OnFrameStart(); });
}

std::string ScenarioRunner::Resolve(const std::string& file) const {
  const std::filesystem::path p(file);
  if (p.is_absolute() || scenario_.folder.empty()) return file;
  return (std::filesystem::path(scenario_.folder) / p).string();
}

void ScenarioRunner::Fail(const ScenarioCommand& c, const std::string& seen) {
  failed_ = true;
  finished_ = true;
  failure_ = "scenario line " + std::to_string(c.line) + ": " + c.source + " -- " + seen;
}

void ScenarioRunner::OnFrameStart() {
  if (finished_) return;
  if (pendingUp_) {
    engine_->input().PushPointerUp({upX_, upY_});
    pendingUp_ = false;
  }
  while (next_ < scenario_.commands.size() && !finished_) {
    if (!Execute(scenario_.commands[next_])) return;
    ++next_;
  }
  if (next_ >= scenario_.commands.size() && !pendingUp_) finished_ = true;
}

bool ScenarioRunner::Execute(const ScenarioCommand& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  Engine& e = *engine_;

  if (cmd == "wait") {
    if (!waiting_) {
      bool frames;
      double amount;
      ParseDuration(w[1], frames, amount);
      waiting_ = true;
      waitUntilFrame_ = frames ? Time::frameCount() + static_cast<long long>(amount) : -1;
      waitUntilTime_ = frames ? -1 : Time::timeAsDouble() + amount;
    }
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
      PrefsStore::SetInt(w[2], static_cast<int32_t>(std::stoll(w[3])));
    return true;
  }
  if (cmd == "load") {
    if (!e.scenes().Exists(w[1]))
      Fail(c, "no scene named \"" + w[1] + "\"");
    else
      e.scenes().LoadNow(w[1]);
    return true;
  }
  if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
    Vec2 p;
    if (w[1][0] == '@') {
      auto at = ScreenPointOf(e, w[1].substr(1));
      if (!at) {
        Fail(c, "no active object \"" + w[1].substr(1) + "\" with a screen point");
        return true;
      }
      p = *at;
    } else {
      p = {std::stof(w[1]), std::stof(w[2])};
    }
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
      ++next_;
      return false;  // the rest waits for the frame that carries the release
    }
    return true;
  }
  if (cmd == "click") {
    GameObject* o = e.world().Find(w[1].substr(1));
    if (!o) {
      Fail(c, "no active object \"" + w[1].substr(1) + "\"");
      return true;
    }
    if (e.probes().click.empty()) {
      Fail(c, "click is not available yet (no UI toolkit)");
      return true;
    }
    for (auto& click : e.probes().click)
      if (click(*o)) return true;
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
    if (!e.probes().micFile(w[1] == "silence" ? "" : Resolve(w[1]), error)) Fail(c, error);
    return true;
  }
  if (cmd == "pause" || cmd == "resume") {
    e.SetPaused(cmd == "pause");
    return true;
  }
  if (cmd == "screenshot") {
    if (e.probes().screenshot) {
      std::string error;
      if (!e.probes().screenshot(w[1], error)) Fail(c, error);
    } else if (auto* window = dynamic_cast<WindowBackend*>(e.backend())) {
      window->RequestScreenshot(w[1]);
    } else {
      Log("screenshot " + w[1] + " skipped: headless runs draw nothing");
    }
    return true;
  }
  // expect ...
  const std::string& what = w[1];
  if (what == "log") {
    const auto& lines = log_.lines();
    for (size_t i = logMark_; i < lines.size(); ++i)
      if (lines[i].text.find(w[2]) != std::string::npos) {
        logMark_ = i + 1;
        return true;
      }
    Fail(c, lines.size() > logMark_ ? "last line logged: \"" + lines.back().text + "\""
                                    : "nothing logged since the last expect log");
    return true;
  }
  if (what == "pref") {
    const bool has = PrefsStore::HasKey(w[2]);
    const std::string seen = has ? std::to_string(PrefsStore::GetInt(w[2])) : "missing";
    if (seen != (w[3] == "missing" ? "missing" : std::to_string(std::stoll(w[3]))))
      Fail(c, "stored " + w[2] + " is " + seen);
    return true;
  }
  if (what == "scene") {
    if (e.scenes().activeName() != w[2])
      Fail(c, "the scene is \"" + e.scenes().activeName() + "\"");
    return true;
  }
  const std::string name = w[2].substr(1);
  if (what == "active") {
    GameObject* o = e.world().FindIncludingInactive(name);
    const bool active = e.world().Find(name) != nullptr;
    if (active != (w[3] == "true"))
      Fail(c, !o       ? "there is no object \"" + name + "\""
              : active ? "it is active"
                       : "it is inactive");
    return true;
  }
  GameObject* o = e.world().Find(name);
  if (!o) {
    Fail(c, "no active object \"" + name + "\"");
    return true;
  }
  if (what == "text") {
    for (auto& provider : e.probes().text)
      if (auto t = provider(*o)) {
        if (*t != w[3]) Fail(c, "its text is \"" + *t + "\"");
        return true;
      }
    Fail(c, e.probes().text.empty() ? "widget text is not available yet" : "it shows no text");
    return true;
  }
  // playing
  for (auto& provider : e.probes().playing)
    if (auto p = provider(*o, w[3])) {
      if (!*p) Fail(c, "it does not play \"" + w[3] + "\"");
      return true;
    }
  Fail(c,
       e.probes().playing.empty() ? "clip players are not available yet" : "it has no clip player");
  return true;
}

}  // namespace ep
