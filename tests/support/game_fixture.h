// A headless engine running the real game: every scene and template registered, a fresh
// settings store in memory; the engine puts the game's per-run flags back at their
// defaults as it starts.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "menus/instructions_panel.h"
#include "menus/loader_panel.h"
#include "menus/main_scene.h"
#include "menus/popup_panel.h"
#include "menus/rate_me.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/world.h"
#include "scenes/game_scenes.h"
#include "shop/initialize_plugins.h"

namespace eptest {

class GameTest : public testing::Test {
 protected:
  GameTest() {
    ep::logging::SetStderrEnabled(false);
    ep::PrefsStore::OpenInMemory();
    engine = std::make_unique<ep::Engine>();
    echopet::RegisterGame(*engine);
  }
  ~GameTest() override {
    engine.reset();
    ep::logging::SetStderrEnabled(true);
  }

  void Load(const std::string& scene) { ASSERT_TRUE(engine->LoadSceneImmediately(scene)); }
  void Step(int frames = 1) { engine->StepFrames(frames); }
  ep::GameObject* Find(const std::string& name) { return engine->world().Find(name); }
  // Clicks a button the way a player's click does.
  bool Click(const std::string& name) {
    ep::GameObject* o = Find(name);
    if (!o) return false;
    for (auto& click : engine->probes().click)
      if (click(*o)) return true;
    return false;
  }
  void PressBack() {
    engine->input().PushKeyDown(ep::Key::Escape);
    Step();
  }

  ep::logging::Capture log;
  std::unique_ptr<ep::Engine> engine;
};

}  // namespace eptest
