// The menu's first frames in a real window (Xvfb in the test command): the first one is
// the entry transition's sheet in its colour alone and looks the same as the sheet drawn;
// every drawing state the menu uses in its first seconds is met, and its still picture
// first drawn, while the sheet still hides it. Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/time.h"
#include "platform/render/draw_state_log.h"
#include "platform/render/render_service.h"
#include "scenes/game_scenes.h"
#include "support/game_window_fixture.h"
#include "support/window_shot.h"

// (SDL's D-Bus connection is left to the process exit; window_letterbox_test.cpp tells the
// leak checker so for this whole binary.)

namespace {

using eptest::WindowShot;

class MenuFirstFramesTest : public eptest::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(engine_->LoadSceneImmediately("MainScene"));
  }
  // The next frame, as the window shows it.
  WindowShot NextFrame() { return eptest::StepAndShoot(*engine_); }
  static int Colours(const WindowShot& s) {
    return static_cast<int>(eptest::DistinctColours(s).size());
  }
};

TEST_F(MenuFirstFramesTest, TheFirstFrameIsTheSheetAsItDraws) {
  ep::RenderService& render = ep::RenderService::Get();
  const WindowShot cover = NextFrame();
  ASSERT_TRUE(render.cover().has_value()) << "the menu's first frames are covered";
  ASSERT_GT(cover.width, 0);
  EXPECT_EQ(Colours(cover), 1);
  // The same moment drawn in full: the transition's disc over the menu.
  render.CoverScreen(std::nullopt);
  const WindowShot drawn = NextFrame();
  ASSERT_EQ(drawn.width, cover.width);
  ASSERT_EQ(drawn.height, cover.height);
  size_t differing = 0;
  for (size_t i = 0; i < drawn.rgb.size(); ++i) differing += drawn.rgb[i] != cover.rgb[i];
  EXPECT_EQ(differing, 0u) << "the cover's colour is not the sheet's as drawn";
}

TEST_F(MenuFirstFramesTest, EveryStateOfTheMenusFirstSecondsIsMetUnderTheCover) {
  ep::RenderService& render = ep::RenderService::Get();
  uint64_t lastCovered = 0;
  int framesCovered = 0, wholeRedrawsUnder = 0, wholeRedrawsAfter = 0;
  const int wholePicture = window_->viewport().width * window_->viewport().height;
  for (int i = 0; i < 300; ++i) {  // five seconds at 60 frames a second
    const bool covered = render.cover().has_value();
    engine_->Step();
    const bool whole = render.stats().stillRedrawPixels >= wholePicture;
    if (covered) {
      lastCovered = ep::Time::frameSerial();
      ++framesCovered;
      wholeRedrawsUnder += whole;
    } else {
      wholeRedrawsAfter += whole;
    }
  }
  ASSERT_GT(framesCovered, 1) << "the first frame alone met nothing";
  ASSERT_LT(framesCovered, 300) << "the cover never lifted";
  // The still picture's first drawing in full is a long frame: it is done unseen.
  EXPECT_EQ(wholeRedrawsUnder, 1);
  EXPECT_EQ(wholeRedrawsAfter, 0);
  const ep::DrawStateLog* log = render.drawStates();
  ASSERT_NE(log, nullptr);
  int offscreen = 0;
  for (const auto& [state, frame] : log->firstUses()) {
    offscreen += state.offscreen;
    EXPECT_LE(frame, lastCovered) << "program " << state.program << " blend " << state.blend
                                  << " depth writes " << state.depthWrite << " texture "
                                  << state.texture << " off-screen " << state.offscreen
                                  << " first met in frame " << frame << ", after the cover";
  }
  EXPECT_GE(log->firstUses().size(), 6u);
  EXPECT_GT(offscreen, 0);
}

}  // namespace
