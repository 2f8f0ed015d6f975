// The whole game in a real window (Xvfb in the test command), as a player's 540 x 960
// portrait screen shows it, with settings kept in memory. Tests that need bought rooms or
// other settings set them in SetUpSettings, before the engine starts; tests that start in
// the menu load it themselves. Skipped when no window can be opened.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/world.h"
#include "scenes/game_scenes.h"
#include "support/window_shot.h"

namespace eptest {

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ep::logging::SetStderrEnabled(false);
    ep::PrefsStore::OpenInMemory();
    ep::PrefsStore::DeleteAll();
    SetUpSettings();
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    ep::Screen::SetSize(540, 960);
    std::string error;
    engine_ = EngineInWindow(540, 960, error, &window_);
    if (!engine_) GTEST_SKIP() << error;
    echopet::RegisterGame(*engine_);
  }
  void TearDown() override {
    engine_.reset();
    ep::PrefsStore::DeleteAll();
    ep::logging::SetStderrEnabled(true);
  }
  virtual void SetUpSettings() {}
  // Clicks the active button of that name as a player would; fails the test when there is
  // none.
  void Click(const std::string& name) {
    ep::GameObject* o = engine_->world().Find(name);
    ASSERT_NE(o, nullptr) << name;
    bool clicked = false;
    for (auto& click : engine_->probes().click) clicked = clicked || click(*o);
    ASSERT_TRUE(clicked) << name;
  }
  // The character carousel over the living room, resting on each of its pages long enough
  // for what rests there to join the stage's still picture.
  void WalkTheCarouselOverTheLivingRoom() {
    ASSERT_TRUE(engine_->LoadSceneImmediately("MainRoom"));
    engine_->StepFrames(90);
    ASSERT_NO_FATAL_FAILURE(Click("characterSelectionButton"));
    engine_->StepFrames(150);
    for (int page = 1; page < 4; ++page) {
      ASSERT_NO_FATAL_FAILURE(Click("NextPage"));
      engine_->StepFrames(150);
    }
  }

  ep::WindowBackend* window_ = nullptr;
  std::unique_ptr<ep::Engine> engine_;
};

}  // namespace eptest
