// A scenario's screenshot in a real window (Xvfb in the test command) shows the game as the
// screenshot line found it, not as the lines after it in the same frame left it: a click
// right after a screenshot once put a closed carousel in the picture. Skipped when no
// window can be opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "platform/core/objects.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/ui_test_rig.h"
#include "support/window_shot.h"

namespace {

const ep::Color kBefore{1, 0, 0, 1};  // the sky until @Paint is clicked
const ep::Color kAfter{0, 0, 1, 1};

struct ShotCase {
  const char* name;
  const char* script;  // "SHOT" stands for the picture's path
  ep::Color shown;
};

void PrintTo(const ShotCase& c, std::ostream* os) {
  *os << c.name;
}

class ScenarioScreenshotTest : public ::testing::TestWithParam<ShotCase> {
 protected:
  void SetUp() override {
    std::string error;
    engine_ = eptest::EngineInWindow(540, 960, error);
    if (!engine_) GTEST_SKIP() << error;
    ASSERT_TRUE(ep::RenderService::Get().drawing());
    ep::SpriteAtlas::Get().Register("test-white", 4, 4, std::vector<uint8_t>(64, 255));
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    cam.SetTag(ep::Camera::kMainTag);
    camera_ = &cam.AddComponent<ep::Camera>();
    camera_->backgroundColor = kBefore;
    // A small button in a corner; the picture is read far from it.
    ep::GameObject& root = ep::testing::MakeRoot();
    ep::Button& paint = ep::testing::MakeButton("Paint", root, {40, 40}, {40, 40});
    paint.gameObject().GetComponent<ep::SpriteWidget>()->spriteName = "test-white";
    paint.onClick.Add([this] { camera_->backgroundColor = kAfter; });
  }
  void TearDown() override {
    engine_.reset();
    std::filesystem::remove(shot_);
  }

  // Runs the script to its end; the failure message, empty when it passed.
  std::string Run(std::string script) {
    for (size_t at; (at = script.find("SHOT")) != std::string::npos;) script.replace(at, 4, shot_);
    std::string error;
    auto scenario = ep::Scenario::Parse(script, "shot.scn", error);
    if (!scenario) return error;
    ep::ScenarioRunner runner(std::move(*scenario));
    runner.Attach(*engine_);
    for (int i = 0; i < 60 && !runner.finished(); ++i) engine_->Step();
    if (!runner.finished()) return "the scenario did not finish";
    return runner.failed() ? runner.failure() : "";
  }

  const std::string shot_ = (std::filesystem::temp_directory_path() /
                             ("echopet-scenario-shot-" + std::to_string(::getpid()) + ".png"))
                                .string();
  std::unique_ptr<ep::Engine> engine_;
  ep::Camera* camera_ = nullptr;
};

TEST_P(ScenarioScreenshotTest, ThePictureShowsTheGameAtItsLine) {
  const ShotCase& c = GetParam();
  ASSERT_EQ(Run(c.script), "");
  const eptest::WindowShot shot = eptest::ReadPng(shot_);
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  // The middle of the screen: sky only.
  const size_t at = (static_cast<size_t>(480) * shot.width + 270) * 3;
  const int red = shot.rgb[at], blue = shot.rgb[at + 2];
  EXPECT_EQ(red > 200, c.shown.r > 0.5f) << "red " << red << ", blue " << blue;
  EXPECT_EQ(blue > 200, c.shown.b > 0.5f) << "red " << red << ", blue " << blue;
  // The line after the screenshot still ran.
  EXPECT_EQ(camera_->backgroundColor.b, kAfter.b);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioScreenshotTest,
    ::testing::Values(ShotCase{"ClickAfter", "screenshot SHOT\nclick @Paint\n", kBefore},
                      ShotCase{"ClickBefore", "click @Paint\nscreenshot SHOT\n", kAfter},
                      ShotCase{"ClickAfterAWait", "screenshot SHOT\nwait 3f\nclick @Paint\n",
                               kBefore}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

}  // namespace
