// Frames drawn into a real window (Xvfb in the test command) and read back from
// screenshots. Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/probes.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/debug_lines.h"
#include "platform/render/light.h"
#include "platform/render/look_fade.h"
#include "platform/render/mip_levels.h"
#include "platform/render/primitives.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/static_layer.h"
#include "platform/render/text_mesh.h"
#include "support/window_shot.h"

// SDL 2.26 opens a D-Bus connection with its video subsystem and leaves it to the
// process exit; the leak checker is told so (this binary only).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // x, y in screen pixels from the bottom-left.
  ep::Vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
    return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f};
  }
};

// Pixels unlike between two shots of one size, looking at every `step`-th row and column.
int DifferingPixels(const Image& a, const Image& b, int step = 1) {
  int differing = 0;
  for (int y = 0; y < a.height; y += step)
    for (int x = 0; x < a.width; x += step) differing += a.At(x, y) != b.At(x, y);
  return differing;
}

float Luma(ep::Vec3 c) {
  return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
}

class WindowRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    std::string error;
    engine_ = eptest::EngineInWindow(540, 960, error, &window_);
    if (!engine_) GTEST_SKIP() << error;
    ASSERT_TRUE(ep::RenderService::Get().drawing());
    ep::SpriteAtlas::Get().Register("test-white", 4, 4, std::vector<uint8_t>(64, 255));
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    cam.SetTag(ep::Camera::kMainTag);
    camera_ = &cam.AddComponent<ep::Camera>();
    camera_->backgroundColor = {0, 0, 0, 1};
    cam.transform().SetPosition({0, 0, -10});
  }
  void TearDown() override {
    engine_.reset();
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
  }
  Image Shot() {
    eptest::WindowShot shot = eptest::StepAndShoot(*engine_);
    return {shot.width, shot.height, std::move(shot.rgb)};
  }
  ep::SpriteRenderer& Sprite(const std::string& name, float z, int order, ep::Color color) {
    ep::GameObject& o = ep::CreateObject(name);
    o.transform().SetPosition({0, 0, z});
    o.transform().SetLocalScale({100, 100, 1});
    auto& s = o.AddComponent<ep::SpriteRenderer>("test-white");
    s.sortingOrder = order;
    s.color = color;
    return s;
  }

  ep::WindowBackend* window_ = nullptr;
  std::unique_ptr<ep::Engine> engine_;
  ep::Camera* camera_ = nullptr;
};

TEST_F(WindowRenderTest, AFrameOfASceneIsNotBlank) {
  auto& ball = *ep::CreatePrimitive(ep::PrimitiveType::Sphere).GetComponent<ep::MeshRenderer>();
  ball.transform().SetLocalScale({4, 4, 4});
  ball.material().color = {1, 0.5f, 0.2f, 1};
  auto& box = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
  box.transform().SetPosition({-2, -3, 0});
  box.transform().SetEulerAngles({30, 40, 0});
  box.material().color = {0.2f, 0.6f, 1, 1};
  ep::CreateObject("Label").AddComponent<ep::TextMesh>("Hello").transform().SetPosition({0, 3, -1});
  engine_->StepFrames(2);
  const Image img = Shot();
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  // The lit ball shades from bright to dark across its face; the corners show the sky.
  const float centre = Luma(img.At(270, 480));
  EXPECT_GT(centre, 0.3f);
  EXPECT_LT(Luma(img.At(5, 5)), 0.02f);
  float lo = 1, hi = 0;
  for (int x = 200; x <= 340; x += 10) {
    lo = std::min(lo, Luma(img.At(x, 480)));
    hi = std::max(hi, Luma(img.At(x, 480)));
  }
  EXPECT_GT(hi - lo, 0.05f) << "the sphere is lit, not flat";
  EXPECT_GT(ep::RenderService::Get().stats().drawCalls, 2);
}

TEST_F(WindowRenderTest, TurningTheLightToZeroDarkensTheRoom) {
  ep::GameObject& wall = ep::CreatePrimitive(ep::PrimitiveType::Quad, "Wall");
  wall.transform().SetLocalScale({30, 30, 1});
  ep::GameObject& lamp = ep::CreateObject("Room Light");
  auto& light = lamp.AddComponent<ep::Light>();  // shines along +z, onto the wall's face
  light.intensity = 0.5f;
  engine_->Step();
  const float lit = Luma(Shot().At(270, 480));
  light.intensity = 0;
  const float dark = Luma(Shot().At(270, 480));
  EXPECT_GT(lit, 0.8f);
  EXPECT_LT(dark, lit * 0.2f);
}

TEST_F(WindowRenderTest, HigherSortingOrderCoversNearerSprites) {
  Sprite("near blue", -2, 0, {0, 0, 1, 1});
  auto& red = Sprite("far red", 4, 1, {1, 0, 0, 1});
  ep::Vec3 c = Shot().At(270, 480);
  EXPECT_GT(c.x, 0.9f);
  EXPECT_LT(c.z, 0.1f);
  red.sortingOrder = -1;
  c = Shot().At(270, 480);
  EXPECT_GT(c.z, 0.9f);
  EXPECT_LT(c.x, 0.1f);
}

TEST_F(WindowRenderTest, TransparentSpritesBlendBackToFront) {
  Sprite("far white", 4, 0, {1, 1, 1, 1});
  Sprite("near half black", -1, 0, {0, 0, 0, 0.5f});
  // Drawn far first: half black over white leaves grey. The wrong order would leave white.
  EXPECT_NEAR(Luma(Shot().At(270, 480)), 0.5f, 0.05f);
}

TEST_F(WindowRenderTest, CanvasFillsCutTheSprite) {
  struct Filler : ep::Component {
    ep::FillMethod method = ep::FillMethod::Horizontal;
    float amount = 0.5f;
    void OnLateUpdate() override {
      ep::canvas::DrawSprite("test-white", {0, 0, 540, 960}, {0, 1, 0, 1}, 0, amount, method);
    }
  };
  auto& filler = ep::CreateObject("UI").AddComponent<Filler>();
  Image img = Shot();
  EXPECT_GT(img.At(100, 480).y, 0.9f);
  EXPECT_LT(img.At(440, 480).y, 0.1f);
  filler.method = ep::FillMethod::Radial360;
  filler.amount = 0.25f;  // the quarter clockwise from the top: top right
  img = Shot();
  EXPECT_GT(img.At(400, 700).y, 0.9f);
  EXPECT_LT(img.At(140, 700).y, 0.1f);
  EXPECT_LT(img.At(400, 260).y, 0.1f);
}

TEST_F(WindowRenderTest, LandscapeTurnsTheWindow) {
  ep::Screen::SetOrientation(ep::ScreenOrientation::Landscape);
  engine_->Step();
  const Image img = Shot();
  EXPECT_EQ(img.width, 960);
  EXPECT_EQ(img.height, 540);
  EXPECT_EQ(ep::Screen::width(), 960);
}

TEST_F(WindowRenderTest, ScreenshotProbeWritesTheNextFrame) {
  ASSERT_TRUE(engine_->probes().screenshot);
  const auto path = std::filesystem::temp_directory_path() / "echopet-probe-shot.png";
  std::filesystem::remove(path);
  std::string error;
  ASSERT_TRUE(engine_->probes().screenshot(path.string(), error)) << error;
  engine_->Step();
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
  EXPECT_FALSE(engine_->probes().screenshot("/no/such/folder/shot.png", error));
  EXPECT_NE(error.find("/no/such/folder"), std::string::npos);
}

}  // namespace

TEST_F(WindowRenderTest, DebugLinesShowInTheWindow) {
  engine_->Step();
  ep::debug::DrawLine({-3, 0, 0}, {3, 0, 0}, {1, 0, 0, 1}, 1.0f);  // across the middle
  engine_->Step();
  const Image img = Shot();
  ASSERT_EQ(img.width, 540);
  bool red = false;
  for (int y = 470; y <= 490 && !red; ++y) {
    const auto px = img.At(270, y);
    red = px.x > 0.8f && px.y < 0.25f && px.z < 0.25f;
  }
  EXPECT_TRUE(red) << "a red line crosses the centre";
  EXPECT_LT(Luma(img.At(270, 300)), 0.05f) << "and nothing else was drawn";
}

// Opaque scenery that stays still is drawn once into a picture that later frames start
// from: it must look exactly as when drawn in full, hide what moves behind it, let what
// moves in front show, and follow a change at once.
TEST_F(WindowRenderTest, StillSceneryLooksAsDrawnInFullAndFollowsChanges) {
  ep::CreateObject("Light").AddComponent<ep::Light>().intensity = 0.8f;
  auto& wall = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
  wall.transform().SetLocalScale({8, 8, 1});
  wall.material().color = {0.5f, 0.6f, 0.3f, 1};
  auto& hidden = *ep::CreatePrimitive(ep::PrimitiveType::Sphere).GetComponent<ep::MeshRenderer>();
  hidden.material().color = {1, 0, 0, 1};
  auto& front = *ep::CreatePrimitive(ep::PrimitiveType::Sphere).GetComponent<ep::MeshRenderer>();
  front.material().color = {0, 0, 1, 1};
  int frame = 0;
  auto move = [&] {  // both balls move every frame: never part of the picture
    const float x = 1.5f + 0.5f * std::sin(0.3f * float(++frame));
    hidden.transform().SetPosition({-x, 0, 3});
    front.transform().SetPosition({x, 0, -2});
  };
  auto isRed = [](ep::Vec3 c) { return c.x > 0.5f && c.y < 0.3f && c.z < 0.3f; };
  auto redPixels = [&](const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; y += 2)
      for (int x = 0; x < img.width; x += 2) n += isRed(img.At(x, y));
    return n;
  };

  move();
  const Image full = Shot();  // the first frames are drawn in full
  ASSERT_GT(full.width, 0);
  for (int i = 0; i < 40; ++i) {
    move();
    engine_->Step();
  }
  move();
  const Image fromPicture = Shot();
  ASSERT_EQ(fromPicture.width, full.width);
  // The wall's left part, away from the ball in front: the same bytes.
  int compared = 0, differing = 0;
  for (int y = 300; y < 660; y += 3)
    for (int x = 60; x < 200; x += 3) {
      ++compared;
      differing += full.At(x, y) != fromPicture.At(x, y);
    }
  EXPECT_EQ(differing, 0) << "of " << compared << " wall pixels";
  EXPECT_EQ(redPixels(full), 0) << "the wall hides the ball behind it";
  EXPECT_EQ(redPixels(fromPicture), 0) << "also when the wall comes from the picture";
  int bluePixels = 0;  // the ball in front, over the picture
  for (int y = 0; y < fromPicture.height; y += 2)
    for (int x = 0; x < fromPicture.width; x += 2) {
      const ep::Vec3 c = fromPicture.At(x, y);
      bluePixels += c.z > 0.3f && c.z > 2 * c.x && c.z > 2 * c.y;
    }
  EXPECT_GT(bluePixels, 500) << "the ball in front shows over the picture";

  wall.material().color = {1, 0, 0, 1};
  move();
  const Image changed = Shot();
  EXPECT_TRUE(isRed(changed.At(130, 480))) << "a change to the wall shows in the next frame";
}

// While the sky and the light fade to another look, the still scenery shows as the blend
// of its pictures in the look left and the look aimed at: as the frame drawn in full in
// the look between, without the picture being drawn again every frame. A fade started
// again mid-way leaves from the blend it showed, drawing only the new look's picture.
TEST_F(WindowRenderTest, AFadingLookShowsAsDrawnInFullWithoutDrawingThePictureEachFrame) {
  // Lit colours stay below white and the sun below 0.5, where the ambient follows it in
  // step: what a surface reflects is then linear in the look.
  auto& sun = ep::CreateObject("Sun").AddComponent<ep::Light>();
  sun.intensity = 0.45f;
  sun.transform().SetEulerAngles({30, 20, 0});
  auto& wall = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
  wall.transform().SetLocalScale({5, 5, 1});
  wall.transform().SetEulerAngles({10, 25, 0});
  wall.material().color = {0.5f, 0.6f, 0.3f, 1};
  auto& ball = *ep::CreatePrimitive(ep::PrimitiveType::Sphere).GetComponent<ep::MeshRenderer>();
  ball.transform().SetPosition({1, -1, -2});
  ball.material().color = {0.6f, 0.3f, 0.2f, 1};
  ball.material().shininess = 0.3f;
  camera_->backgroundColor = {0.3f, 0.5f, 0.8f, 1};
  auto& fade = camera_->gameObject().AddComponent<ep::LookFade>();
  const auto stats = [] { return ep::RenderService::Get().stats(); };
  for (int i = 0; i < ep::StaticLayer::kFirstStillFrames + 5; ++i) engine_->Step();
  ASSERT_EQ(stats().stillRedraws, 0) << "the scenery is in the picture";

  // The most any channel differs, in steps of 255.
  auto mostApart = [](const Image& a, const Image& b) {
    int most = 0;
    for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
      most = std::max(most, std::abs(int(a.rgb[i]) - int(b.rgb[i])));
    return most;
  };
  // This frame's look drawn in full: the fade held where it is, the picture drawn anew.
  auto drawnInFull = [&] {
    fade.SetEnabled(false);
    const Image full = Shot();
    fade.SetEnabled(true);
    return full;
  };
  constexpr float kSlow = 0.2f;  // a share a second: far from its end in these frames
  fade.Start({0.1f, 0.15f, 0.3f, 1}, {{sun, 0.2f}}, kSlow);
  int redraws = 0, pixels = 0;
  for (int i = 0; i < 20; ++i) {
    engine_->Step();
    redraws += stats().stillRedraws;
    pixels += stats().stillRedrawPixels;
  }
  const Image fading = Shot();
  ASSERT_TRUE(fade.active());
  ASSERT_LT(fade.remaining(), 1.0f);
  const int picture = fading.width * fading.height;
  EXPECT_EQ(redraws, 1) << "the picture in the look aimed at, once";
  EXPECT_EQ(pixels, picture);
  const Image full = drawnInFull();
  ASSERT_EQ(full.rgb.size(), fading.rgb.size());
  EXPECT_GT(mostApart(full, Shot()), 0) << "sanity: the fade moves on between frames";
  EXPECT_LE(mostApart(fading, full), 2) << "blended pictures look as the look between";

  fade.Start({0.7f, 0.2f, 0.1f, 1}, {{sun, 0.4f}}, kSlow);  // again, mid-way
  engine_->Step();
  EXPECT_EQ(stats().stillRedraws, 1) << "only the new look's picture is drawn";
  EXPECT_EQ(stats().stillRedrawPixels, picture);
  for (int i = 0; i < 5; ++i) {
    engine_->Step();
    EXPECT_EQ(stats().stillRedraws, 0);
  }
  const Image again = Shot();
  EXPECT_LE(mostApart(again, drawnInFull()), 2) << "the look it left was the blend shown";
}

// A small part joining or leaving the picture redraws only the pixels it covers (or
// covered): the picture must stay exactly as when everything is drawn in full.
TEST_F(WindowRenderTest, APartJoiningAndLeavingRedrawsOnlyItsPixels) {
  ep::CreateObject("Light").AddComponent<ep::Light>().intensity = 0.8f;
  auto& wall = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
  wall.transform().SetPosition({0, 0, 3});
  wall.transform().SetLocalScale({8, 8, 1});
  wall.material().color = {0.5f, 0.6f, 0.3f, 1};
  auto& box = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
  box.transform().SetPosition({1, 1, 0});
  box.transform().SetEulerAngles({20, 30, 0});
  box.material().color = {0.2f, 0.4f, 0.9f, 1};
  auto& ball = *ep::CreatePrimitive(ep::PrimitiveType::Sphere).GetComponent<ep::MeshRenderer>();
  ball.material().color = {1, 0.8f, 0, 1};
  const ep::Vec3 home{-2, -2, 0};
  ball.transform().SetPosition(home);
  const Image full = Shot();  // the first frames are drawn in full
  ASSERT_GT(full.width, 0);
  int redraws = 0, partial = 0;
  const int picturePixels = full.width * full.height;
  auto step = [&] {
    engine_->Step();
    const ep::RenderStats& stats = ep::RenderService::Get().stats();
    redraws += stats.stillRedraws;
    if (stats.stillRedraws && stats.stillRedrawPixels < picturePixels / 4) ++partial;
  };
  ball.transform().SetPosition({1.4f, 0.9f, -0.6f});  // half in front of the box: still a while
  for (int i = 0; i < ep::StaticLayer::kStillFrames + 10; ++i) step();
  EXPECT_EQ(redraws, 2) << "the wall and box first, the ball later";
  for (int i = 1; i <= 5; ++i) {  // the ball goes home, moving every frame
    ball.transform().SetPosition(home + ep::Vec3(0.01f * float(5 - i), 0, 0));
    step();
  }
  EXPECT_EQ(redraws, 3) << "and once when it left";
  EXPECT_EQ(partial, 2) << "the ball's joining and leaving redrew only around it";
  const Image later = Shot();
  ASSERT_EQ(later.width, full.width);
  EXPECT_EQ(DifferingPixels(full, later), 0) << "pixels unlike the frame drawn in full";
}

// The picture is kept and copied in the window's own row and byte order: it must look
// exactly as the frame drawn in full, with mirrored and two-sided parts, a moving part
// half hidden behind still ones, and a part off the middle that joins by a redraw of
// only its own pixels.
// In windows of the game's shape and of others, where the picture sits between bars. In
// the game's shape the copy is exact; between bars the shading of a pixel may round one
// step differently where the picture's and the window's pixel grids are offset.
struct WindowShape {
  int width, height;
  int steps;  // the most a colour channel may differ, in 1/255
};

class StillPictureWindowTest : public WindowRenderTest,
                               public ::testing::WithParamInterface<WindowShape> {};

TEST_P(StillPictureWindowTest, CopiesAsTheFrameDrawnInFull) {
  const auto [width, height, steps] = GetParam();
  window_->SetWindowSize(width, height);
  for (int i = 0;
       i < 60 && (window_->drawableWidth() != width || window_->drawableHeight() != height); ++i)
    engine_->Step();
  ASSERT_EQ(window_->drawableWidth(), width);
  engine_->StepFrames(3);  // the GL driver takes the new size at the next swap
  ep::CreateObject("Light").AddComponent<ep::Light>().intensity = 0.8f;
  auto part = [](ep::PrimitiveType type, ep::Vec3 at, ep::Vec3 scale,
                 ep::Color color) -> ep::MeshRenderer& {
    auto& r = *ep::CreatePrimitive(type).GetComponent<ep::MeshRenderer>();
    r.transform().SetPosition(at);
    r.transform().SetLocalScale(scale);
    r.material().color = color;
    return r;
  };
  part(ep::PrimitiveType::Cube, {0, 0, 3}, {9, 12, 1}, {0.5f, 0.6f, 0.3f, 1});
  auto& box = part(ep::PrimitiveType::Cube, {0.5f, -0.5f, 0}, {2, 2, 2}, {0.2f, 0.4f, 0.9f, 1});
  box.transform().SetEulerAngles({20, 30, 0});
  // Mirrored: drawn with the other winding as its front.
  auto& mirrored =
      part(ep::PrimitiveType::Cube, {-2.2f, 2.4f, 0}, {-1.2f, 1.2f, 1.2f}, {0.9f, 0.5f, 0.2f, 1});
  mirrored.transform().SetEulerAngles({-25, 40, 10});
  auto& sheet =
      part(ep::PrimitiveType::Quad, {2.2f, 2.6f, 0}, {1.5f, 1.5f, 1}, {0.8f, 0.2f, 0.7f, 1});
  sheet.material().doubleSided = true;
  sheet.transform().SetEulerAngles({0, 160, 0});  // its back to the camera
  const ep::Vec3 lowAt{-1.5f, -3.2f, -0.5f};
  auto& low = part(ep::PrimitiveType::Sphere, lowAt, {1.2f, 1.2f, 1.2f}, {1, 0.9f, 0.1f, 1});
  const ep::Vec3 moverAt{1.2f, -0.2f, 1.2f};  // half behind the box
  auto& mover = part(ep::PrimitiveType::Sphere, moverAt, {1.5f, 1.5f, 1.5f}, {1, 0, 0, 1});

  const Image full = Shot();  // the first frames are drawn in full
  ASSERT_EQ(full.width, width);
  const float tolerance = (float(steps) + 0.5f) / 255;
  auto differing = [&](const Image& img) {
    int n = 0;
    for (int y = 0; y < full.height; ++y)
      for (int x = 0; x < full.width; ++x) {
        const ep::Vec3 d = glm::abs(full.At(x, y) - img.At(x, y));
        n += std::max({d.x, d.y, d.z}) > tolerance;
      }
    return n;
  };
  int frame = 0, redraws = 0, partial = 0;
  auto step = [&](bool lowMoves) {
    const float wobble = 0.3f * std::sin(0.7f * float(++frame)) + 0.35f;
    mover.transform().SetPosition(moverAt + ep::Vec3(wobble, 0, 0));
    if (lowMoves) low.transform().SetPosition(lowAt + ep::Vec3(0, wobble, 0));
    engine_->Step();
    const ep::RenderStats& stats = ep::RenderService::Get().stats();
    redraws += stats.stillRedraws;
    if (stats.stillRedraws && stats.stillRedrawPixels < full.width * full.height / 4) ++partial;
  };
  for (int i = 0; i < 10; ++i) step(true);
  ASSERT_EQ(redraws, 1) << "everything but the moving balls is in the picture";
  // Both back where they were, a move again: drawn over the picture.
  mover.transform().SetPosition(moverAt);
  low.transform().SetPosition(lowAt);
  EXPECT_EQ(differing(Shot()), 0) << "pixels unlike the frame drawn in full";
  // The low ball stays there now, and joins alone.
  for (int i = 0; i < ep::StaticLayer::kStillFrames + 5; ++i) step(false);
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(partial, 1) << "the low ball joined by redrawing only around it";
  mover.transform().SetPosition(moverAt);
  EXPECT_EQ(differing(Shot()), 0) << "pixels unlike the frame drawn in full, the low ball held";
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, StillPictureWindowTest,
                         ::testing::Values(WindowShape{540, 960, 0}, WindowShape{700, 1000, 1},
                                           WindowShape{540, 1100, 1}, WindowShape{900, 700, 1}));

// Small round parts are drawn with fewer segments: a small shared sphere must look as a
// copy of the full mesh (a mesh of its own, always drawn in full) does beside it.
TEST_F(WindowRenderTest, SmallRoundPartsLookAsWithTheFullMesh) {
  auto& light = ep::CreateObject("Light").AddComponent<ep::Light>();
  light.intensity = 0.8f;
  light.transform().SetEulerAngles({40, 30, 0});
  camera_->orthographic = true;  // both balls then show exactly alike, 192 px apart
  camera_->orthographicSize = 5;
  auto ball = [](float x) -> ep::MeshRenderer& {
    auto& r = *ep::CreatePrimitive(ep::PrimitiveType::Sphere).GetComponent<ep::MeshRenderer>();
    r.transform().SetPosition({x, 0, 0});
    r.transform().SetLocalScale({0.25f, 0.3f, 0.25f});  // about 12 by 14 px in radius
    r.material().color = {0.9f, 0.5f, 0.2f, 1};
    return r;
  };
  ball(-1);
  ball(1).mesh = std::make_shared<const ep::Mesh>(ep::BuildPrimitive(ep::PrimitiveType::Sphere));
  const Image img = Shot();
  ASSERT_GT(img.width, 0);
  EXPECT_LT(ep::RenderService::Get().stats().triangles, 2 * 960) << "the shared ball is coarser";
  const int cx = img.width / 2, cy = img.height / 2, apart = 192;
  int ballPixels = 0, differing = 0;
  for (int y = cy - 24; y <= cy + 24; ++y)
    for (int x = cx - apart / 2 - 24; x <= cx - apart / 2 + 24; ++x) {
      const ep::Vec3 a = img.At(x, y), b = img.At(x + apart, y);
      ballPixels += Luma(b) > 0.05f;
      const ep::Vec3 d = glm::abs(a - b);
      differing += std::max({d.x, d.y, d.z}) > 0.1f;
    }
  EXPECT_GT(ballPixels, 400);
  EXPECT_LE(differing, 12) << "of " << ballPixels << " ball pixels";
}

// Each kind of material is shaded by its own variant of the mesh shader: every one must
// still give what the lighting model says for a face turned to the camera.
TEST_F(WindowRenderTest, EveryKindOfMaterialIsShadedAsTheLightingModelSays) {
  auto& light = ep::CreateObject("Light").AddComponent<ep::Light>();
  light.intensity = 0.6f;  // shines along +z, straight at the faces
  camera_->orthographic = true;
  camera_->orthographicSize = 5;
  const ep::Color albedo{0.6f, 0.4f, 0.3f, 1};
  const ep::Vec3 texel{0.5f, 1.0f, 0.75f};
  auto tile = [&](float x, float y) -> ep::Material& {
    auto& r = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
    r.transform().SetPosition({x, y, 0});
    r.transform().SetLocalScale({1.5f, 1.5f, 0.2f});
    r.material().color = albedo;
    return r.material();
  };
  tile(-1.8f, 2.5f);                                             // lit, matte
  tile(1.8f, 2.5f).SetShader(*ep::Shader::Find("Unlit/Color"));  // unlit
  tile(0, 0).shininess = 0.5f;  // lit, shiny: square on to the camera
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {128, 255, 191, 255});
  tile(-1.8f, -2.5f).mainTexture = std::make_shared<ep::Texture>(2, 2, rgba);  // lit, textured
  const Image img = Shot();
  ASSERT_GT(img.width, 0);
  const ep::LightingEnvironment env = ep::RenderService::Get().lighting();
  const ep::Vec3 rgb(albedo.r, albedo.g, albedo.b), facing(0, 0, -1);
  // 96 px a unit: the tiles' centres lie 173 px and 240 px off the picture's centre.
  const int cx = img.width / 2, cy = img.height / 2, dx = 173, dy = 240;
  auto expectNear = [](const char* what, ep::Vec3 got, ep::Vec3 want) {
    want = glm::min(want, ep::Vec3(1));
    EXPECT_LT(glm::length(got - want), 0.02f)
        << what << ": got " << got.x << "," << got.y << "," << got.z << " want " << want.x << ","
        << want.y << "," << want.z;
  };
  const ep::Vec3 matte = ep::ShadeDiffuse(env, rgb, facing, {-1.8f, 2.5f, -0.1f});
  expectNear("matte", img.At(cx - dx, cy + dy), matte);
  expectNear("unlit", img.At(cx + dx, cy + dy), rgb);
  expectNear("textured", img.At(cx - dx, cy - dy),
             ep::ShadeDiffuse(env, rgb * texel, facing, {-1.8f, -2.5f, -0.1f}));
  // Seen square on, the highlight adds the light's colour times the shininess.
  expectNear("shiny", img.At(cx, cy),
             ep::ShadeDiffuse(env, rgb, facing, {0, 0, -0.1f}) + env.sources.at(0).color * 0.5f);
}

// A see-through part joins the still picture only where nothing that moves lies behind
// it: the plate with a ball moving in front joins, the plate with a ball moving behind
// stays out, and the frame looks exactly as when everything is drawn in full.
TEST_F(WindowRenderTest, SeeThroughSceneryJoinsThePictureOnlyWithNothingMovingBehind) {
  ep::CreateObject("Light").AddComponent<ep::Light>().intensity = 0.8f;
  auto& wall = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
  wall.transform().SetPosition({0, 0, 3});
  wall.transform().SetLocalScale({9, 9, 1});
  wall.material().color = {0.5f, 0.6f, 0.3f, 1};
  auto plate = [](float x) -> ep::MeshRenderer& {
    auto& r = *ep::CreatePrimitive(ep::PrimitiveType::Quad).GetComponent<ep::MeshRenderer>();
    r.transform().SetPosition({x, 0, 0});
    r.transform().SetLocalScale({2.5f, 2.5f, 1});
    r.material().SetShader(*ep::Shader::Find("Transparent/Diffuse"));
    r.material().color = {0.2f, 0.3f, 1, 0.5f};
    return r;
  };
  plate(-1.5f);
  plate(1.5f);
  auto ball = [](ep::Color c) -> ep::MeshRenderer& {
    auto& r = *ep::CreatePrimitive(ep::PrimitiveType::Sphere).GetComponent<ep::MeshRenderer>();
    r.material().color = c;
    return r;
  };
  auto& behind = ball({1, 0, 0, 1});
  auto& inFront = ball({1, 1, 0, 1});
  int frame = 0;
  auto place = [&](int f) {  // both balls move every frame
    const float wobble = 0.3f * std::sin(0.5f * float(f));
    behind.transform().SetPosition({-1.5f + wobble, 0, 1.5f});
    inFront.transform().SetPosition({1.5f + wobble, 0, -2});
  };
  place(frame);
  const Image full = Shot();  // the first frames are drawn in full
  ASSERT_GT(full.width, 0);
  const int fullDraws = ep::RenderService::Get().stats().drawCalls;
  for (int i = 0; i < 2 * ep::StaticLayer::kStillFrames + 5; ++i) {
    place(++frame);
    engine_->Step();
  }
  place(0);  // where the balls were in the first frame: a move again, so still not still
  const Image later = Shot();
  ASSERT_EQ(later.width, full.width);
  EXPECT_EQ(ep::RenderService::Get().stats().drawCalls, fullDraws - 2)
      << "the wall and the plate with nothing behind it come from the picture";
  EXPECT_EQ(DifferingPixels(full, later, 2), 0) << "pixels unlike the frame drawn in full";
  // The ball behind its plate shows through it, tinted.
  const ep::Vec3 seen = later.At(later.width / 2 - 144, later.height / 2);
  EXPECT_GT(seen.x, 0.3f);
  EXPECT_GT(seen.z, 0.2f);
}

// A see-through material that is wholly opaque is drawn without blending: it must look
// the same, still blend where its colour or texture lets the background through, and
// still leave the depth alone for what is drawn after it.
TEST_F(WindowRenderTest, OpaqueSeeThroughMaterialsCoverAndLeaveTheDepthAlone) {
  camera_->orthographic = true;
  camera_->orthographicSize = 5;
  auto& wall = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
  wall.transform().SetPosition({0, 0, 3});
  wall.transform().SetLocalScale({9, 9, 1});
  wall.material().SetShader(*ep::Shader::Find("Unlit/Color"));
  wall.material().color = {1, 0, 0, 1};
  auto texture = [](uint8_t alpha) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {0, 0, 255, alpha});
    return std::make_shared<ep::Texture>(2, 2, rgba);
  };
  auto plate = [](ep::Vec3 at, std::shared_ptr<ep::Texture> tex, float alpha) -> ep::MeshRenderer& {
    auto& r = *ep::CreatePrimitive(ep::PrimitiveType::Quad).GetComponent<ep::MeshRenderer>();
    r.transform().SetPosition(at);
    r.transform().SetLocalScale({1.5f, 1.5f, 1});
    r.material().SetShader(*ep::Shader::Find("Unlit/Transparent"));
    r.material().mainTexture = std::move(tex);
    r.material().color = {1, 1, 1, alpha};
    return r;
  };
  plate({-1.8f, 2, 0}, texture(255), 1);      // opaque: covers
  plate({1.8f, 2, 0}, texture(128), 1);       // see-through texture: blends
  plate({-1.8f, -2, 0}, texture(255), 0.5f);  // see-through colour: blends
  // Behind the opaque plate but drawn after it (higher order): shows, as no depth was kept.
  auto& over = plate({-1.8f, 2, 1}, nullptr, 1);
  over.material().color = {0, 1, 0, 1};
  over.transform().SetLocalScale({0.5f, 0.5f, 1});
  over.sortingOrder = 1;
  const Image img = Shot();
  ASSERT_GT(img.width, 0);
  const int cx = img.width / 2, cy = img.height / 2, dx = 173, dy = 192;
  auto expectNear = [](const char* what, ep::Vec3 got, ep::Vec3 want) {
    EXPECT_LT(glm::length(got - want), 0.03f)
        << what << ": got " << got.x << "," << got.y << "," << got.z;
  };
  expectNear("opaque plate", img.At(cx - dx + 40, cy + dy), {0, 0, 1});
  expectNear("see-through texture", img.At(cx + dx, cy + dy), {0.5f, 0, 0.5f});
  expectNear("see-through colour", img.At(cx - dx, cy - dy), {0.5f, 0, 0.5f});
  expectNear("drawn later behind the opaque plate", img.At(cx - dx, cy + dy), {0, 1, 0});
  EXPECT_EQ(ep::RenderService::Get().stats().lastFirstDraws, 0)
      << "two covering plates in a row are not worth the stencil";
}

// Overlapping see-through squares of opaque colours (as a screen transition's grid) are
// drawn last-first under the stencil: every pixel must still show the square drawn last
// there, whatever the squares' depths, as drawing them in order does.
TEST_F(WindowRenderTest, OverlappingCoveringSquaresShowTheLastDrawnOnEveryPixel) {
  camera_->orthographic = true;
  camera_->orthographicSize = 5;  // 96 px a unit
  constexpr int kSide = 6;
  constexpr float kSpacing = 1, kSize = 1.6f, kLeft = -2.5f, kBottom = -2.5f;
  auto colourOf = [](int i) {
    return ep::Vec3((i % kSide) / 5.0f, (i / kSide) / 5.0f, (i % 3) / 2.0f);
  };
  for (int i = 0; i < kSide * kSide; ++i) {
    auto& r = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
    r.transform().SetPosition({kLeft + kSpacing * (i % kSide), kBottom + kSpacing * (i / kSide),
                               (i % 4) - 1.5f});  // depth does not decide: the order does
    r.transform().SetLocalScale({kSize, kSize, 1});
    r.material().SetShader(*ep::Shader::Find("Unlit/Transparent"));
    const ep::Vec3 c = colourOf(i);
    r.material().color = {c.x, c.y, c.z, 1};
    r.sortingOrder = (i * 7) % (kSide * kSide);  // drawn in a shuffled order
  }
  const Image img = Shot();
  ASSERT_GT(img.width, 0);
  EXPECT_EQ(ep::RenderService::Get().stats().lastFirstDraws, kSide * kSide);
  const float cx = img.width / 2.0f, cy = img.height / 2.0f, unit = 96;
  int compared = 0, wrong = 0;
  for (int y = 100; y < img.height - 100; y += 3)
    for (int x = 10; x < img.width - 10; x += 3) {
      const float wx = (x + 0.5f - cx) / unit, wy = (y + 0.5f - cy) / unit;
      int last = -1, lastOrder = -1;
      bool nearEdge = false;
      for (int i = 0; i < kSide * kSide; ++i) {
        const float dx = std::abs(wx - (kLeft + kSpacing * (i % kSide)));
        const float dy = std::abs(wy - (kBottom + kSpacing * (i / kSide)));
        const float edge = std::max(dx, dy) - kSize / 2;
        if (std::abs(edge) < 2 / unit && std::min(dx, dy) < kSize / 2 + 2 / unit) nearEdge = true;
        if (edge < 0 && (i * 7) % (kSide * kSide) > lastOrder) {
          last = i;
          lastOrder = (i * 7) % (kSide * kSide);
        }
      }
      if (nearEdge) continue;
      const ep::Vec3 want = last < 0 ? ep::Vec3(0) : colourOf(last);
      ++compared;
      wrong += glm::length(img.At(x, y) - want) > 0.01f;
    }
  EXPECT_GT(compared, 10000);
  EXPECT_EQ(wrong, 0) << "of " << compared << " pixels";
}

// A canvas sprite that is white all over is drawn by its colour alone: it must blend
// exactly as the picture times the colour does.
TEST_F(WindowRenderTest, AWhiteCanvasSpriteShowsItsColourBlended) {
  struct Panel : ep::Component {
    void OnLateUpdate() override {
      ep::canvas::DrawSprite("test-white", {0, 0, 540, 960}, {1, 1, 1, 1});
      ep::canvas::DrawSprite("test-white", {100, 300, 300, 300}, {0.2f, 0.6f, 1, 0.5f});
      ep::canvas::DrawSprite("test-white", {-700, -200, 1940, 1400}, {0, 0, 0, 0.25f});
    }
  };
  ep::CreateObject("UI").AddComponent<Panel>();
  const Image img = Shot();
  ASSERT_GT(img.width, 0);
  auto expectNear = [](const char* what, ep::Vec3 got, ep::Vec3 want) {
    EXPECT_LT(glm::length(got - want), 1.5f / 255)
        << what << ": got " << got.x << "," << got.y << "," << got.z;
  };
  // White, then half of (0.2, 0.6, 1) over it, then a quarter of black over everything.
  expectNear("panel", img.At(250, 450), ep::Vec3(0.6f, 0.8f, 1.0f) * 0.75f);
  expectNear("around it", img.At(30, 30), ep::Vec3(0.75f));
}

// While every light is directional, lit meshes are shaded by a variant without the point
// lights' falloff: it must give the very pixels the full shader gives (here with a point
// light that adds nothing, out of range and dark).
TEST_F(WindowRenderTest, OnlyDirectionalLightShadesAsTheFullShaderDoes) {
  auto& sun = ep::CreateObject("Sun").AddComponent<ep::Light>();
  sun.intensity = 0.8f;
  sun.transform().SetEulerAngles({40, 30, 0});
  auto& ball = *ep::CreatePrimitive(ep::PrimitiveType::Sphere).GetComponent<ep::MeshRenderer>();
  ball.transform().SetLocalScale({5, 5, 5});
  ball.material().color = {0.9f, 0.5f, 0.2f, 1};
  auto& shiny = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
  shiny.transform().SetPosition({0, -3.5f, -1});
  shiny.transform().SetEulerAngles({20, 30, 0});
  shiny.material().color = {0.3f, 0.6f, 0.9f, 1};
  shiny.material().shininess = 0.6f;
  const Image directional = Shot();
  ASSERT_GT(directional.width, 0);
  auto& point = ep::CreateObject("Far lamp").AddComponent<ep::Light>();
  point.type = ep::LightType::Point;
  point.intensity = 0;
  point.range = 1;
  point.transform().SetPosition({50, 50, -50});
  const Image mixed = Shot();
  ASSERT_EQ(mixed.width, directional.width);
  ASSERT_EQ(ep::RenderService::Get().lighting().sources.size(), 2u);
  int lit = 0, differing = 0;
  for (int y = 0; y < mixed.height; y += 2)
    for (int x = 0; x < mixed.width; x += 2) {
      lit += Luma(mixed.At(x, y)) > 0.05f;
      differing += mixed.At(x, y) != directional.At(x, y);
    }
  EXPECT_GT(lit, 5000);
  EXPECT_EQ(differing, 0) << "pixels unlike the full shader's";
}

// A camera that covers the whole screen and says so (hidesBelow, as a transition's sheet at
// its start): the scene below is got ready behind it. Its still scenery is left out while
// about to join the picture, the picture is drawn in a frame of its own, and whenever the
// cover goes, the scene shows exactly as one drawn with no cover ever.
TEST_F(WindowRenderTest, ASceneGotReadyBehindACoverShowsAsOneDrawnInTheOpen) {
  ep::CreateObject("Light").AddComponent<ep::Light>().intensity = 0.8f;
  struct Moving : ep::Component {  // never still, and in the same place every other frame
    int frame = 0;
    void OnUpdate() override { transform().SetPosition({(++frame % 2) ? 1.5f : 1.4f, -1, -1}); }
  };
  struct Label : ep::Component {  // a canvas item, which the cover must hide as well
    void OnLateUpdate() override {
      ep::canvas::DrawSprite("test-white", {20, 20, 200, 100}, {0, 1, 0, 1});
    }
  };
  std::vector<ep::GameObject*> built;
  auto build = [&] {
    auto& wall = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
    wall.transform().SetPosition({0, 0, 3});
    wall.transform().SetLocalScale({8, 8, 1});
    wall.material().color = {0.5f, 0.6f, 0.3f, 1};
    auto& box = *ep::CreatePrimitive(ep::PrimitiveType::Cube).GetComponent<ep::MeshRenderer>();
    box.transform().SetPosition({-1, 1, 0});
    box.transform().SetEulerAngles({20, 30, 0});
    box.material().color = {0.2f, 0.4f, 0.9f, 1};
    ep::GameObject& ball = ep::CreatePrimitive(ep::PrimitiveType::Sphere);
    ball.GetComponent<ep::MeshRenderer>()->material().color = {1, 0.8f, 0, 1};
    ball.AddComponent<Moving>();
    ep::GameObject& label = ep::CreateObject("Label");
    label.AddComponent<Label>();
    built = {&wall.gameObject(), &box.gameObject(), &ball, &label};
  };
  // Put away, not destroyed: a new part must not take the address of an old one, which
  // the picture would take for the same part back again.
  auto unbuild = [&] {
    for (ep::GameObject* o : built) o->SetActive(false);
    engine_->Step();
  };
  // The reference: the same scene in the open, its scenery long in the picture. Taken on
  // an odd frame of the ball's, as every shot below.
  build();
  for (int i = 0; i < 40; ++i) engine_->Step();
  const Image open = Shot();
  ASSERT_GT(open.width, 0);
  unbuild();

  constexpr int kLayer = 30;
  constexpr ep::Color kSheet{1, 0.93f, 0.78f, 1};
  ep::GameObject& coverCam = ep::CreateObject("CoverCamera");
  coverCam.SetLayer(kLayer);
  coverCam.transform().SetPosition({0, 0, -10});
  auto& cover = coverCam.AddComponent<ep::Camera>();
  cover.orthographic = true;
  cover.drawOverCanvas = true;
  cover.clearColor = false;
  cover.depth = 100;
  cover.cullingMask = 1u << kLayer;
  ep::GameObject& sheetObject = ep::CreatePrimitive(ep::PrimitiveType::Quad, "Sheet");
  sheetObject.SetLayer(kLayer);
  sheetObject.transform().SetLocalScale({40, 40, 1});
  auto& sheet = *sheetObject.GetComponent<ep::MeshRenderer>();
  sheet.material().SetShader(*ep::Shader::Find("Unlit/Transparent"));
  sheet.material().color = kSheet;
  sheet.material().doubleSided = true;
  auto onlySheet = [&](const Image& img) {
    int other = 0;
    for (int y = 0; y < img.height; y += 3)
      for (int x = 0; x < img.width; x += 3)
        other += glm::length(img.At(x, y) - ep::Vec3(kSheet.r, kSheet.g, kSheet.b)) > 0.01f;
    return other;
  };

  // Uncovered after this many frames behind the cover: while the scenery waits to join,
  // on the frame the picture is drawn, and once all is ready.
  constexpr int kFill = ep::StaticLayer::kFirstStillFrames;
  for (const int coveredFrames : {1, kFill, kFill + 1, kFill + 3}) {
    SCOPED_TRACE("uncovered after " + std::to_string(coveredFrames) + " frames");
    cover.hidesBelow = true;
    sheetObject.SetActive(true);
    build();
    std::vector<bool> preparing;
    int redraws = 0;
    for (int i = 0; i < coveredFrames; ++i) {
      const Image img = Shot();
      EXPECT_EQ(onlySheet(img), 0) << "frame " << i << " shows only the cover";
      const ep::RenderStats& stats = ep::RenderService::Get().stats();
      preparing.push_back(stats.preparingBehindCover);
      redraws += stats.stillRedraws;
      if (stats.stillRedraws) {
        EXPECT_EQ(stats.drawCalls, 2 + 1) << "the picture's wall and box, and the cover alone";
        EXPECT_TRUE(stats.preparingBehindCover);
      } else if (i < kFill) {
        EXPECT_TRUE(stats.preparingBehindCover) << "frame " << i << ": scenery still to join";
        EXPECT_LE(stats.drawCalls, 3)
            << "frame " << i << ": the ball and label at most, and the cover";
      } else {
        EXPECT_FALSE(stats.preparingBehindCover) << "frame " << i << ": all is ready";
      }
    }
    EXPECT_EQ(redraws, coveredFrames > kFill ? 1 : 0);
    cover.hidesBelow = false;
    sheetObject.SetActive(false);
    if (coveredFrames % 2) engine_->Step();  // the ball where it was in the reference
    const Image shown = Shot();
    ASSERT_EQ(shown.width, open.width);
    EXPECT_EQ(DifferingPixels(open, shown), 0) << "pixels unlike the scene drawn in the open";
    EXPECT_FALSE(ep::RenderService::Get().stats().preparingBehindCover) << "nothing covers it";
    unbuild();
  }
}

namespace {

std::vector<uint8_t> Speckled(int w, int h, unsigned seed) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (auto& v : px) v = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  return px;
}

TEST_F(WindowRenderTest, SpritesAddedLaterReadBackAsAFullUploadOnEveryMipLevel) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  ep::RenderService& render = ep::RenderService::Get();
  atlas.Register("late-test-kept", 37, 21, Speckled(37, 21, 1));
  atlas.Register("late-test-replaced", 18, 26, Speckled(18, 26, 2));
  ASSERT_FALSE(render.AtlasTexels(0).empty());  // a full upload
  const uint64_t layout = atlas.LayoutRevision();

  atlas.Register("late-test-replaced", 18, 26, Speckled(18, 26, 3));
  atlas.Register("late-test-added", 13, 30, Speckled(13, 30, 4));
  atlas.Register("late-test-added-too", 9, 5, Speckled(9, 5, 5));
  ASSERT_EQ(atlas.LayoutRevision(), layout) << "they fit: nothing moves";
  std::vector<std::vector<uint8_t>> held;
  for (int level = 0; level <= 2; ++level) held.push_back(render.AtlasTexels(level));

  atlas.ReleasePackedPixels();
  const ep::PackedAtlas& full = atlas.Packed();
  ep::MipLevel expected{full.width, full.height, full.pixels};
  for (int level = 0; level <= 2; ++level) {
    if (level > 0) expected = ep::HalveRgba(expected.width, expected.height, expected.rgba);
    ASSERT_EQ(held[level].size(), expected.rgba.size()) << "level " << level;
    size_t differing = 0;
    for (size_t i = 0; i < expected.rgba.size(); ++i)
      differing += held[level][i] != expected.rgba[i];
    EXPECT_EQ(differing, 0u) << "level " << level;
  }
}

}  // namespace

// A flat, matte part of one normal under directional light only is shaded once for the
// whole draw and drawn unlit in that colour; a texture of one opaque colour is folded
// into the material colour. Each tile on the left takes those paths; its twin on the
// right has normals a hair apart (and a texture with a second texel), so it is shaded on
// every pixel and sampled as before. The twins must show the same pixels.
TEST_F(WindowRenderTest, FlatPartsShadedOnceShowAsShadedOnEveryPixel) {
  auto& sun = ep::CreateObject("Sun").AddComponent<ep::Light>();
  sun.intensity = 0.5f;
  sun.transform().SetEulerAngles({35, -25, 0});
  auto& fill = ep::CreateObject("Fill").AddComponent<ep::Light>();
  fill.intensity = 0.2f;
  fill.color = {0.6f, 0.7f, 1, 1};
  fill.transform().SetEulerAngles({-20, 60, 0});
  camera_->orthographic = true;
  camera_->orthographicSize = 5;       // 96 px a unit
  constexpr float kTwinOffset = 2.5f;  // 240 px to the right
  const ep::Mesh quad = ep::BuildPrimitive(ep::PrimitiveType::Quad);
  ep::Mesh hairApart = quad;  // the same face, its normals no longer all one
  hairApart.vertices[2].normal.x += 1e-6f;
  std::vector<uint8_t> sheet, sheetWithSpeck;
  for (int i = 0; i < 16; ++i) sheet.insert(sheet.end(), {255, 237, 198, 255});
  sheetWithSpeck = sheet;
  sheetWithSpeck[4 * 15] = 254;  // one texel's red a step off: sampled, not folded
  struct Case {
    const char* what;
    ep::Color colour;
    float turn;  // degrees about y: the normal matrix at work
    bool textured;
  };
  const Case cases[] = {{"matte", {0.6f, 0.4f, 0.3f, 1}, 0, false},
                        {"turned", {0.3f, 0.7f, 0.5f, 1}, 35, false},
                        {"sheet texture", {1, 1, 1, 1}, 0, true},
                        {"tinted sheet", {0.5f, 0.8f, 1, 1}, -30, true}};
  std::vector<float> rows;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const float y = 3.6f - 2.4f * static_cast<float>(i);
    rows.push_back(y);
    for (const bool twin : {false, true}) {
      auto& r = *ep::CreatePrimitive(ep::PrimitiveType::Quad).GetComponent<ep::MeshRenderer>();
      r.mesh = std::make_shared<ep::Mesh>(twin ? hairApart : quad);
      r.transform().SetPosition({-1.25f + (twin ? kTwinOffset : 0), y, 0});
      r.transform().SetEulerAngles({0, c.turn, 0});
      r.transform().SetLocalScale({2, 2, 1});
      r.material().color = c.colour;
      if (c.textured)
        r.material().mainTexture =
            std::make_shared<ep::Texture>(4, 4, twin ? sheetWithSpeck : sheet);
    }
  }
  const Image img = Shot();
  ASSERT_GT(img.width, 0);
  const int cx = img.width / 2, cy = img.height / 2, unit = 96;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    // The middle of each tile (a turned one is narrower), away from the speck's texel.
    const int x0 = cx + static_cast<int>(-1.25f * unit), y0 = cy + static_cast<int>(rows[i] * unit);
    int compared = 0, differing = 0;
    for (int dy = -20; dy <= 20; dy += 2)
      for (int dx = -20; dx <= 20; dx += 2) {
        const ep::Vec3 once = img.At(x0 + dx, y0 + dy);
        const ep::Vec3 everyPixel = img.At(x0 + dx + static_cast<int>(kTwinOffset * unit), y0 + dy);
        ++compared;
        differing += glm::length(once - everyPixel) > 0.5f / 255;
      }
    EXPECT_GT(Luma(img.At(x0, y0)), 0.1f) << "the tile shows";
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels";
  }
}
