// A panel's stage filmed by a second camera over a room whose camera draws nothing
// meanwhile (the character carousel), in a real window (Xvfb in the test command): the
// stage's camera leads the frame and keeps its own still picture, each frame looks as the
// stage drawn in full over the room, a change of what the picture shows is drawn at once,
// and the room, and the stage again, come back to the pictures they left, with nothing
// drawn. Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/primitives.h"
#include "platform/render/render_service.h"
#include "platform/render/static_layer.h"
#include "support/window_shot.h"

namespace {

constexpr int kStageLayer = 30;
constexpr uint32_t kRoomLayers = ~(1u << kStageLayer);

class StagePictureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    engine_ = eptest::EngineInWindow(540, 960, error);
    if (!engine_) GTEST_SKIP() << error;
    ep::GameObject& roomCam = ep::CreateObject("Main Camera");
    roomCam.SetTag(ep::Camera::kMainTag);
    room_ = &roomCam.AddComponent<ep::Camera>();
    room_->backgroundColor = {0.1f, 0.1f, 0.15f, 1};
    room_->cullingMask = kRoomLayers;
    roomCam.transform().SetPosition({0, 0, -10});
    ep::CreateObject("Sun").AddComponent<ep::Light>().intensity = 0.6f;
    Part(ep::PrimitiveType::Cube, {0, 0, 3}, {9, 12, 1}, {0.5f, 0.6f, 0.3f, 1}, nullptr);
    Part(ep::PrimitiveType::Sphere, {-1.5f, -2, 0}, {2, 2, 2}, {0.9f, 0.5f, 0.2f, 1}, nullptr);

    // The stage, far below the room, on a layer only its camera draws.
    stage_ = &ep::CreateObject("Stage");
    stage_->transform().SetPosition({0, -200, 0});
    ep::Transform* s = &stage_->transform();
    ep::GameObject& stageCam = ep::CreateObject("Stage Camera", s);
    stageCam.transform().SetLocalPosition({0, 0, -10});
    auto& camera = stageCam.AddComponent<ep::Camera>();
    camera.depth = 1;
    camera.backgroundColor = {1, 0.9f, 0.7f, 1};
    camera.cullingMask = 1u << kStageLayer;
    wall_ = Part(ep::PrimitiveType::Cube, {0, 0, 4}, {30, 30, 0.2f}, {1, 0.8f, 0.6f, 1}, s);
    Part(ep::PrimitiveType::Cylinder, {0, -3, 0}, {3, 0.2f, 3}, {1, 1, 0.9f, 1}, s);
    pet_ = Part(ep::PrimitiveType::Sphere, {0, 0, 0}, {2, 2, 2}, {0.8f, 0.4f, 0.2f, 1}, s);
    stage_->SetLayerRecursively(kStageLayer);
    stage_->SetActive(false);
  }
  void TearDown() override { engine_.reset(); }

  ep::MeshRenderer* Part(ep::PrimitiveType type, ep::Vec3 at, ep::Vec3 scale, ep::Color color,
                         ep::Transform* parent) {
    ep::GameObject& o = ep::CreatePrimitive(type);
    if (parent) o.transform().SetParent(parent, false);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(scale);
    auto& r = *o.GetComponent<ep::MeshRenderer>();
    r.material().color = color;
    return &r;
  }
  // The pet's pose in frame `i`: it moves every frame, as a live preview does.
  void Pose(int i) {
    pet_->transform().SetLocalPosition({0.05f * static_cast<float>(i % 40), 0, 0});
  }
  // Steps `frames` frames with the pet moving; the pictures drawn meanwhile.
  int StepLive(int frames) {
    int redraws = 0;
    for (int i = 0; i < frames; ++i) {
      Pose(++frame_);
      engine_->Step();
      redraws += ep::RenderService::Get().stats().stillRedraws;
    }
    return redraws;
  }
  eptest::WindowShot ShotLive() {
    Pose(++frame_);
    return eptest::StepAndShoot(*engine_);
  }
  // The same frame with the room's camera drawing the room under the stage, as the stage
  // camera's second place in the frame draws everything in full: the reference picture.
  eptest::WindowShot ShotInFull() {
    room_->cullingMask = kRoomLayers;
    Pose(frame_);
    eptest::WindowShot shot = eptest::StepAndShoot(*engine_);
    EXPECT_EQ(ep::RenderService::Get().stats().stillRedraws, 0);
    EXPECT_EQ(ep::RenderService::Get().stats().cameras, 2);
    room_->cullingMask = 0;
    return shot;
  }
  void OpenStage() {
    room_->cullingMask = 0;
    stage_->SetActive(true);
  }
  void CloseStage() {
    stage_->SetActive(false);
    room_->cullingMask = kRoomLayers;
  }

  std::unique_ptr<ep::Engine> engine_;
  ep::Camera* room_ = nullptr;
  ep::GameObject* stage_ = nullptr;
  ep::MeshRenderer *wall_ = nullptr, *pet_ = nullptr;
  int frame_ = 0;
};

TEST_F(StagePictureWindowTest, TheStageKeepsItsOwnPictureAndTheRoomFindsItsOwnAgain) {
  constexpr int kSettle = ep::StaticLayer::kFirstStillFrames + 3;
  ASSERT_EQ(StepLive(kSettle), 1) << "the room's scenery joins its picture";
  const eptest::WindowShot roomShot = ShotLive();
  ASSERT_EQ(StepLive(kSettle), 0);

  OpenStage();
  // The room's camera draws nothing now: it is left out, the stage's camera leads the frame.
  StepLive(1);
  EXPECT_EQ(ep::RenderService::Get().stats().cameras, 1);
  EXPECT_EQ(StepLive(kSettle), 1) << "the stage's scenery joins a picture of its own";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i) + " with the pet moving, the picture kept");
    const eptest::WindowShot shot = ShotLive();
    EXPECT_EQ(ep::RenderService::Get().stats().stillRedraws, 0);
    const eptest::WindowShot full = ShotInFull();
    EXPECT_GT(eptest::MostApart(shot, roomShot), 40) << "sanity: the stage shows, not the room";
    EXPECT_EQ(eptest::MostApart(shot, full), 0);
  }
  ASSERT_EQ(StepLive(kSettle), 0);

  // Something the picture shows changes: drawn at once, not from the picture.
  const eptest::WindowShot before = ShotLive();
  wall_->material().color = {0.6f, 0.8f, 1, 1};
  const eptest::WindowShot changed = ShotLive();
  EXPECT_GT(eptest::MostApart(changed, before), 40) << "the new colour shows in the same frame";
  EXPECT_EQ(eptest::MostApart(changed, ShotInFull()), 0);
  // It joins again after its wait, and the picture drawn then looks the same.
  EXPECT_EQ(StepLive(2 * ep::StaticLayer::kStillFrames + 5), 1);
  const eptest::WindowShot rejoined = ShotLive();
  EXPECT_EQ(eptest::MostApart(rejoined, ShotInFull()), 0);

  CloseStage();
  EXPECT_EQ(StepLive(kSettle), 0) << "the room's picture was put aside as it was";
  EXPECT_EQ(eptest::MostApart(ShotLive(), roomShot), 0);
  EXPECT_EQ(ep::RenderService::Get().stats().stillRedraws, 0);

  OpenStage();
  EXPECT_EQ(StepLive(kSettle), 0) << "and so was the stage's";
  const eptest::WindowShot again = ShotLive();
  EXPECT_EQ(ep::RenderService::Get().stats().stillRedraws, 0);
  EXPECT_EQ(eptest::MostApart(again, ShotInFull()), 0);
}

// A camera gone (a new scene's): the pictures left with it are of no use. The camera of
// the next scene starts from whatever the picture holds, drawn again for its own view.
TEST_F(StagePictureWindowTest, ANewLeadAfterTheOldOneIsGoneDrawsItsOwnPicture) {
  constexpr int kSettle = ep::StaticLayer::kFirstStillFrames + 3;
  ASSERT_EQ(StepLive(kSettle), 1);
  OpenStage();
  ASSERT_EQ(StepLive(kSettle), 1);
  ep::Destroy(room_->gameObject());
  CloseStage();
  room_ = nullptr;
  ep::GameObject& next = ep::CreateObject("Next Camera");
  next.transform().SetPosition({0, 0, -9});
  auto& camera = next.AddComponent<ep::Camera>();
  camera.cullingMask = kRoomLayers;
  EXPECT_EQ(StepLive(kSettle), 1) << "the room from the new camera is drawn once";
  const eptest::WindowShot shot = ShotLive();
  // Drawn in full for comparison: the camera moved away for a frame and back.
  next.transform().SetPosition({0.4f, 0, -9});
  engine_->Step();
  next.transform().SetPosition({0, 0, -9});
  Pose(frame_);
  EXPECT_EQ(eptest::MostApart(eptest::StepAndShoot(*engine_), shot), 0);
}

}  // namespace
