/*
 * Builds a replayable scenario in memory while the game runs. The constructor writes the starting
 * settings and then registers OnInput as the input observer; commands that are not input arrive
 * through Note. Both paths go through At, which turns the frames passed since the last line into a
 * wait. Text and Save render the lines gathered so far.
 */
#include "app/scenario_recorder.h"

#include <cstdio>
#include <fstream>

#include "common/prefs_keys.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace echopet {
namespace {

// Nine significant digits are enough for a float to read back as the same value.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// The member function At hides this one inside the class, hence the echopet:: in the calls.
std::string At(const char* command, ep::Vec2 p) {
  return std::string(command) + " " + Number(p.x) + " " + Number(p.y);
}

}  // namespace

ScenarioRecorder::ScenarioRecorder(ep::Engine& engine) : engine_(engine), paused_(engine.paused()) {
  // The settings the run starts from, so the replay starts from them too.
  lines_.push_back("# recorded by echopet --record");
  for (const std::string& key : ep::PrefsStore::Keys())
    lines_.push_back("set pref " + key + " " + std::to_string(ep::PrefsStore::GetInt(key)));
  // Absent settings are written too, so a replay deletes values left over from other runs.
  for (const char* key :
       {prefs::kMyCoins, prefs::kSound, prefs::kCharacter, prefs::kGym, prefs::kPlayGround,
        prefs::kOwl, prefs::kTurtle, prefs::kScore, prefs::kCharSelectAd})
    if (!ep::PrefsStore::HasKey(key)) lines_.push_back(std::string("set pref ") + key + " missing");
  engine_.input().SetObserver([this](const auto& events) { OnInput(events); });
}

// The observer holds a pointer to this recorder, so it is removed here; the engine must still
// exist.
ScenarioRecorder::~ScenarioRecorder() {
  engine_.input().SetObserver(nullptr);
}

// From frame 100 to 130 this writes "wait 30f"; in the same frame it writes nothing. The first
// call only sets the starting frame.
void ScenarioRecorder::At(long long frame) {
  if (lastFrame_ >= 0 && frame > lastFrame_)
    lines_.push_back("wait " + std::to_string(frame - lastFrame_) + "f");
  lastFrame_ = frame;
}

void ScenarioRecorder::Note(const std::string& line) {
  At(ep::Time::frameCount());
  lines_.push_back(line);
}

// The text must be a single line, as just its start gets the "#".
void ScenarioRecorder::Comment(const std::string& text) {
  lines_.push_back("# " + text);
}

void ScenarioRecorder::OnInput(const std::vector<ep::InputState::Event>& events) {
  const long long frame = ep::Time::frameCount();
  seenFrame_ = frame;
  // Counting starts at the first batch, so idle frames before the first event become a wait.
  if (lastFrame_ < 0) lastFrame_ = frame;
  if (engine_.paused() != paused_) {
    paused_ = engine_.paused();
    Note(paused_ ? "pause" : "resume");
  }
  using Kind = ep::InputState::Event::Kind;
  for (const auto& e : events) {
    Kind kind = e.kind;
    if (kind == Kind::TouchEvent) {
      // A touch screen's first finger drives the pointer; the scenario speaks pointer.
      if (e.finger != 0) continue;
      // Phases other than these stay TouchEvent and are dropped by the switch below.
      kind = e.phase == ep::TouchPhase::Began   ? Kind::Down
             : e.phase == ep::TouchPhase::Moved ? Kind::Move
             : e.phase == ep::TouchPhase::Ended || e.phase == ep::TouchPhase::Canceled
                 ? Kind::Up
                 : Kind::TouchEvent;
    }
    switch (kind) {
      case Kind::Down:
        // held_ pairs the events: a second press while held and a release without a press are not
        // written.
        if (!held_) Note(echopet::At("down", e.position));
        held_ = true;
        break;
      case Kind::Move:
        Note(echopet::At("move", e.position));
        break;
      case Kind::Up:
        if (held_) Note(echopet::At("up", e.position));
        held_ = false;
        break;
      case Kind::KeyDown:
        if (e.key == ep::Key::Escape) Note("key escape");
        break;
      case Kind::TouchEvent:
        break;
    }
  }
}

// The closing wait is added to the result and not to lines_, so this can be called while recording
// goes on. With the last line in frame 100 and input last read in 160, it is "wait 60f".
std::string ScenarioRecorder::Text() const {
  std::string text;
  for (const auto& line : lines_) text += line + "\n";
  // Run on to the frame the recording ended in, so the replay lasts as long.
  if (!engine_.quitRequested() && lastFrame_ >= 0 && seenFrame_ > lastFrame_)
    text += "wait " + std::to_string(seenFrame_ - lastFrame_) + "f\n";
  return text;
}

bool ScenarioRecorder::Save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Text();
  // Closing flushes the buffer, so a late write error shows in the test below.
  out.close();
  if (!out) {
    error = "cannot write scenario " + path;
    return false;
  }
  return true;
}

}  // namespace echopet
