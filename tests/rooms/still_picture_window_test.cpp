// The still scenery's picture in a real room in a real window (Xvfb in the test command):
// the room's scenery is in the picture within its first frames, and a sleeping pet whose
// tail keeps flicking and settling stops making the picture be drawn again. Skipped when
// no window can be opened.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>

#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/render/render_service.h"
#include "platform/render/static_layer.h"
#include "scenes/game_scenes.h"

namespace {

class StillPictureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ep::logging::SetStderrEnabled(false);
    ep::PrefsStore::OpenInMemory();
    ep::PrefsStore::DeleteAll();
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    ep::Screen::SetSize(540, 960);
    std::string error;
    auto window = ep::WindowBackend::Open(540, 960, error);
    if (!window) GTEST_SKIP() << error;
    // Keep the GL driver mapped after the window closes, so what it holds at exit stays
    // reachable for the leak checker.
    for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    ep::EngineOptions options;
    options.headless = false;
    engine_ = std::make_unique<ep::Engine>(options, std::move(window));
    echopet::RegisterGame(*engine_);
  }
  void TearDown() override {
    engine_.reset();
    ep::PrefsStore::DeleteAll();
    ep::logging::SetStderrEnabled(true);
  }
  // Steps `frames` frames: how often the picture was drawn in them.
  int Redraws(int frames) {
    int redraws = 0;
    for (int i = 0; i < frames; ++i) {
      engine_->Step();
      redraws += ep::RenderService::Get().stats().stillRedraws;
    }
    return redraws;
  }

  std::unique_ptr<ep::Engine> engine_;
};

TEST_F(StillPictureWindowTest, TheSleepingPetsTailStopsRedrawingThePicture) {
  ASSERT_TRUE(engine_->LoadSceneImmediately("BedRoom"));
  constexpr int kFirst = ep::StaticLayer::kFirstStillFrames + 1;
  EXPECT_EQ(Redraws(kFirst), 1) << "the scenery fills the picture in the room's first frames";
  const int drawnInFull = ep::RenderService::Get().stats().drawCalls;
  Redraws(200 - kFirst);  // the pet settles, its tail joins and leaves a few times
  // A tail that kept joining and leaving redrew the picture every 10 to 60 frames (about
  // 20 times in 600). The pet moves by the clock, so a slow machine sees a few more or
  // fewer of its moves in 600 frames.
  EXPECT_LE(Redraws(600), 6);
  EXPECT_LT(ep::RenderService::Get().stats().drawCalls, drawnInFull)
      << "the scenery still comes from the picture";
}

}  // namespace
