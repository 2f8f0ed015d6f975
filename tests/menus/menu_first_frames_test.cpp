// The menu's first frames in a real window (Xvfb in the test command): the first one is
// the entry transition's sheet in its colour alone and looks the same as the sheet drawn;
// every drawing state the menu uses in its first seconds is met, and its still picture
// first drawn, while the sheet still hides it. Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/time.h"
#include "platform/render/draw_state_log.h"
#include "platform/render/render_service.h"
#include "scenes/game_scenes.h"

// (SDL's D-Bus connection is left to the process exit; window_letterbox_test.cpp tells the
// leak checker so for this whole binary.)

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

class MenuFirstFramesTest : public ::testing::Test {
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
    window_ = window.get();
    // Keep the GL driver mapped after the window closes, so what it holds at exit stays
    // reachable for the leak checker.
    for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    ep::EngineOptions options;
    options.headless = false;
    engine_ = std::make_unique<ep::Engine>(options, std::move(window));
    echopet::RegisterGame(*engine_);
    ASSERT_TRUE(engine_->LoadSceneImmediately("MainScene"));
  }
  void TearDown() override {
    engine_.reset();
    ep::PrefsStore::DeleteAll();
    ep::logging::SetStderrEnabled(true);
  }
  // The next frame, as the window shows it.
  Shot NextFrame() {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("echopet-first-frames-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    window_->RequestScreenshot(path);
    engine_->Step();
    Shot s;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &s.width, &s.height, &channels, 3);
    std::filesystem::remove(path);
    if (data) s.rgb.assign(data, data + size_t(s.width) * s.height * 3);
    stbi_image_free(data);
    return s;
  }
  static int Colours(const Shot& s) {
    std::vector<uint32_t> seen;
    for (size_t i = 0; i + 2 < s.rgb.size(); i += 3) {
      const uint32_t c = s.rgb[i] << 16 | s.rgb[i + 1] << 8 | s.rgb[i + 2];
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
  }

  ep::WindowBackend* window_ = nullptr;
  std::unique_ptr<ep::Engine> engine_;
};

TEST_F(MenuFirstFramesTest, TheFirstFrameIsTheSheetAsItDraws) {
  ep::RenderService& render = ep::RenderService::Get();
  const Shot cover = NextFrame();
  ASSERT_TRUE(render.cover().has_value()) << "the menu's first frames are covered";
  ASSERT_GT(cover.width, 0);
  EXPECT_EQ(Colours(cover), 1);
  // The same moment drawn in full: the transition's disc over the menu.
  render.CoverScreen(std::nullopt);
  const Shot drawn = NextFrame();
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
