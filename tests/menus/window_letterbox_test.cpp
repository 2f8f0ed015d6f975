// The real main menu in a real window (Xvfb in the test command) resized to shapes the
// game was not laid out for: the picture letterboxes without distortion, a click still
// lands on its button, F11 toggles fullscreen, and the windowed size is remembered.
// Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/letterbox.h"
#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "scenes/game_scenes.h"
#include "support/window_shot.h"

// SDL 2.26 opens a D-Bus connection with its video subsystem and leaves it to the
// process exit; the leak checker is told so (this binary only).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // x, y from the top-left, as the window gives them.
  const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
  bool Black(int x, int y) const {
    const uint8_t* p = At(x, y);
    return p[0] < 4 && p[1] < 4 && p[2] < 4;
  }
};

class WindowLetterboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ep::logging::SetStderrEnabled(false);
    ep::PrefsStore::OpenInMemory();
    ep::PrefsStore::DeleteAll();
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    Start(540, 960);
  }
  void TearDown() override {
    engine_.reset();
    ep::PrefsStore::DeleteAll();
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    ep::logging::SetStderrEnabled(true);
  }
  void Start(int gameWidth, int gameHeight) {
    engine_.reset();
    ep::Screen::SetSize(gameWidth, gameHeight);
    std::string error;
    engine_ = eptest::EngineInWindow(gameWidth, gameHeight, error, &window_);
    if (!engine_) GTEST_SKIP() << error;
    echopet::RegisterGame(*engine_);
    ASSERT_TRUE(engine_->LoadSceneImmediately("MainScene"));
    engine_->StepFrames(150);  // past the menu's entry transition
  }
  void WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_->window(), &w, &h); }
  // Steps until the window has the size (the window system answers a few frames later).
  bool ResizeTo(int w, int h) {
    window_->SetWindowSize(w, h);
    for (int i = 0; i < 60; ++i) {
      engine_->Step();
      int cw = 0, ch = 0;
      WindowSize(cw, ch);
      if (cw == w && ch == h && window_->drawableWidth() == w) return true;
    }
    return false;
  }
  Shot Screenshot() {
    eptest::WindowShot shot = eptest::StepAndShoot(*engine_);
    return {shot.width, shot.height, std::move(shot.rgb)};
  }
  // A game screen point as the window system would report a click on it.
  ep::Vec2 WindowPointOf(ep::Vec2 game) const {
    int w = 0, h = 0;
    WindowSize(w, h);
    const ep::Letterbox box = ep::FitLetterbox(w, h, ep::Screen::width(), ep::Screen::height());
    return {box.x + game.x * box.width / ep::Screen::width(),
            h - (box.y + game.y * box.height / ep::Screen::height())};
  }
  void PushMouse(Uint32 type, ep::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_->window());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(std::lround(at.x));
    e.button.y = static_cast<int>(std::lround(at.y));
    SDL_PushEvent(&e);
  }
  // A click as a mouse would make it. The X pointer is first moved to the spot and its
  // motion drained: a window resized under the pointer gets enter and motion events from
  // the server, late on a busy machine, and one landing between press and release would
  // drag the press off the button.
  void Click(ep::Vec2 at) {
    SDL_WarpMouseInWindow(window_->window(), static_cast<int>(std::lround(at.x)),
                          static_cast<int>(std::lround(at.y)));
    engine_->StepFrames(5);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    engine_->Step();
    PushMouse(SDL_MOUSEBUTTONUP, at);
  }
  void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_->window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  std::optional<ep::Vec2> ScreenPointOf(const std::string& name) {
    ep::GameObject* o = engine_->world().Find(name);
    if (!o) return std::nullopt;
    for (auto& provider : engine_->probes().screenPoint)
      if (auto p = provider(*o)) return p;
    return std::nullopt;
  }

  ep::WindowBackend* window_ = nullptr;
  std::unique_ptr<ep::Engine> engine_;
};

TEST_F(WindowLetterboxTest, ASquareWindowShowsTheMenuBetweenBarsAndPlayStillStarts) {
  const Shot native = Screenshot();
  ASSERT_EQ(native.width, 540);
  ASSERT_TRUE(ResizeTo(1000, 1000));
  EXPECT_EQ(ep::Screen::width(), 540) << "the game's screen keeps its size";
  EXPECT_EQ(ep::Screen::height(), 960);
  const ep::Letterbox box = window_->viewport();
  EXPECT_EQ(box, (ep::Letterbox{218, 0, 563, 1000}));

  const Shot shot = Screenshot();
  ASSERT_EQ(shot.width, 1000);
  ASSERT_EQ(shot.height, 1000);
  int barPixels = 0, barBlack = 0;
  for (int y = 0; y < 1000; y += 10)
    for (int x : {0, 100, 210, 790, 900, 999}) {
      ++barPixels;
      barBlack += shot.Black(x, y);
    }
  EXPECT_EQ(barBlack, barPixels) << "bars on both sides";
  // The picture is the native frame scaled evenly: sampled points match their colours.
  int samples = 0, matching = 0;
  for (int y = 20; y < 960; y += 37)
    for (int x = 10; x < 540; x += 29) {
      const int sx = box.x + static_cast<int>(std::lround((x + 0.5f) * box.width / 540.0f - 0.5f));
      const int sy = static_cast<int>(std::lround((y + 0.5f) * box.height / 960.0f - 0.5f));
      const uint8_t* a = native.At(x, y);
      const uint8_t* b = shot.At(sx, sy);
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
      ++samples;
      matching += d < 40;
    }
  EXPECT_GT(matching, samples * 85 / 100) << matching << " of " << samples;

  const auto play = ScreenPointOf("Play");
  ASSERT_TRUE(play);
  const ep::Vec2 at = WindowPointOf(*play);
  EXPECT_GT(at.x, 218 + 1);  // the game's point landed inside the picture, not on the bars
  Click(at);
  for (int i = 0; i < 600 && ep::scenes::ActiveName() == "MainScene"; ++i) engine_->Step();
  EXPECT_EQ(ep::scenes::ActiveName(), "MainRoom");
}

TEST_F(WindowLetterboxTest, AClickOnTheBarsMissesTheButtons) {
  ASSERT_TRUE(ResizeTo(1000, 1000));
  const auto play = ScreenPointOf("Play");
  ASSERT_TRUE(play);
  const ep::Vec2 onBar{100, WindowPointOf(*play).y};  // level with Play, left of the picture
  Click(onBar);
  engine_->StepFrames(60);
  EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
}

TEST_F(WindowLetterboxTest, F11TogglesFullscreenAndThePictureLetterboxesThere) {
  PushKey(SDLK_F11);
  bool on = false;
  for (int i = 0; i < 60 && !on; ++i) {
    engine_->Step();
    on = window_->fullscreen();
  }
  ASSERT_TRUE(on);
  int w = 0, h = 0;
  WindowSize(w, h);
  const ep::Letterbox box = window_->viewport();
  EXPECT_NEAR(double(box.width) / box.height, 540.0 / 960.0, 0.01);
  EXPECT_EQ(box.height, window_->drawableHeight());
  PushKey(SDLK_F11);
  for (int i = 0; i < 60 && window_->fullscreen(); ++i) engine_->Step();
  EXPECT_FALSE(window_->fullscreen());
  EXPECT_FALSE(ep::PrefsStore::HasKey("windowWidth")) << "a fullscreen size is not the player's";
}

TEST_F(WindowLetterboxTest, TheWindowedSizeIsRememberedAndTurnsWithTheGame) {
  ASSERT_TRUE(ResizeTo(600, 1000));
  engine_.reset();  // closing keeps the size
  EXPECT_EQ(ep::PrefsStore::GetInt("windowWidth"), 600);
  EXPECT_EQ(ep::PrefsStore::GetInt("windowHeight"), 1000);
  Start(540, 960);
  int w = 0, h = 0;
  WindowSize(w, h);
  EXPECT_EQ(w, 600);
  EXPECT_EQ(h, 1000);
  // A scene that turns the screen to landscape turns the window, keeping its size...
  ASSERT_TRUE(engine_->LoadSceneImmediately("AssetGallery"));
  for (int i = 0; i < 60 && w != 1000; ++i) {
    engine_->Step();
    WindowSize(w, h);
  }
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 600);
  engine_->StepFrames(40);  // longer than the store waits for a size to settle
  engine_.reset();
  // ...and the store keeps the player's upright size, not the scene's turn.
  EXPECT_EQ(ep::PrefsStore::GetInt("windowWidth"), 600);
  EXPECT_EQ(ep::PrefsStore::GetInt("windowHeight"), 1000);
  // A game that opens landscape opens the remembered window turned.
  ep::Screen::SetSize(960, 540);
  std::string error;
  auto window = ep::WindowBackend::Open(960, 540, error);
  ASSERT_TRUE(window) << error;
  SDL_GetWindowSize(window->window(), &w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 600);
}

}  // namespace
