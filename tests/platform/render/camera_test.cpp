/*
 * Checks the conversions between screen and world, the rays through pixels and the choice of the
 * main camera. The parameterized tests run over a table of poses and both projections, and compare
 * a conversion with its inverse; the plain tests pin down absolute values that a round trip alone
 * would miss. No frame is stepped, so the camera has to answer from the pose and settings it has
 * at the moment of the call.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace ep {
namespace {

struct CameraCase {
  const char* name;
  bool orthographic;
  Vec3 position;
  Vec3 euler;
  // Vertical field of view in degrees for a perspective camera, half the view's height in world
  // units for an orthographic one.
  float fovOrSize;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const CameraCase& c, std::ostream* os) {
  *os << c.name;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
const CameraCase kCameras[] = {
    {"perspective_at_origin", false, {0, 0, 0}, {0, 0, 0}, 60},
    {"perspective_posed", false, {1, 2, -10}, {15, -30, 5}, 45},
    {"perspective_wide_turned", false, {-3, 4, 2}, {-40, 120, 0}, 90},
    {"orthographic_at_origin", true, {0, 0, -10}, {0, 0, 0}, 5},
    {"orthographic_posed", true, {2, -1, -5}, {10, 25, 30}, 3.5f},
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {
 protected:
  Camera& MakeCamera() {
    const CameraCase& c = GetParam();
    GameObject& o = CreateObject("cam");
    o.transform().SetPosition(c.position);
    o.transform().SetEulerAngles(c.euler);
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographic = c.orthographic;
    if (c.orthographic)
      cam.orthographicSize = c.fovOrSize;
    else
      cam.fieldOfView = c.fovOrSize;
    return cam;
  }
  Engine engine;
};

TEST_P(CameraRoundTrip, ScreenToWorldToScreen) {
  Camera& cam = MakeCamera();
  // x and y are pixels of a 540x960 screen, z is the depth in front of the camera.
  const Vec3 points[] = {{0, 0, 1}, {270, 480, 5}, {540, 960, 0.5f}, {13, 700, 80}, {500, 20, 999}};
  for (Vec3 s : points) {
    const Vec3 world = cam.ScreenToWorldPoint(s);
    const Vec3 back = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, s.x, 0.02f) << s.x << "," << s.y << "," << s.z;
    EXPECT_NEAR(back.y, s.y, 0.02f) << s.x << "," << s.y << "," << s.z;
    EXPECT_NEAR(back.z, s.z, 1e-3f * std::max(1.0f, s.z));
  }
}

TEST_P(CameraRoundTrip, WorldToScreenToWorld) {
  Camera& cam = MakeCamera();
  const Transform& t = cam.transform();
  // Points in front of the camera, given in its own frame.
  const Vec3 local[] = {{0, 0, 3}, {1.5f, -2, 7}, {-4, 3, 20}, {0.2f, 0.1f, 0.4f}};
  // The depth is measured along the viewing axis, not as a straight distance: (-4, 3, 20) gives
  // 20, though it is 20.6 away. Points outside the picture must convert as well: at depth 0.4 and
  // 60 degrees the half width is 0.13, less than the last point's 0.2.
  for (Vec3 l : local) {
    const Vec3 world = t.position() + t.rotation() * l;
    const Vec3 screen = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, l.z, 1e-3f);
    const Vec3 back = cam.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - world), 0, 1e-3f * std::max(1.0f, l.z));
  }
}

TEST_P(CameraRoundTrip, RayPassesThroughTheScreenPointAtEveryDepth) {
  Camera& cam = MakeCamera();
  const Vec2 pixels[] = {{270, 480}, {0, 0}, {540, 960}, {100, 800}};
  for (Vec2 px : pixels) {
    const Ray ray = cam.ScreenPointToRay(px);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // The origin lies on the near plane, under the same pixel.
    const Vec3 o = cam.WorldToScreenPoint(ray.origin);
    EXPECT_NEAR(o.z, cam.nearClip, 1e-4f);
    EXPECT_NEAR(o.x, px.x, 0.02f);
    EXPECT_NEAR(o.y, px.y, 0.02f);
    for (float depth : {2.0f, 10.0f, 50.0f}) {
      const Vec3 target = cam.ScreenToWorldPoint({px.x, px.y, depth});
      const Vec3 toTarget = target - ray.origin;
      const float along = glm::dot(toTarget, ray.direction);
      // What is left after removing the part along the ray is the target's distance from it. The
      // tolerance grows with depth, as rounding does. The check on the sign below rules out a ray
      // that points backwards.
      EXPECT_NEAR(glm::length(toTarget - ray.direction * along), 0, 1e-3f * depth);
      EXPECT_GT(along, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip, ::testing::ValuesIn(kCameras),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenEdgesMatchTheViewSize) {
  Engine engine;
  GameObject& o = CreateObject("cam");
  o.transform().SetPosition({0, 0, -10});
  Camera& cam = o.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 5;
  // Portrait 540x960: half height 5, half width 5 * 540 / 960.
  const Vec3 topRight = cam.ScreenToWorldPoint({540, 960, 10});
  EXPECT_NEAR(topRight.x, 5 * 540.0f / 960.0f, 1e-4f);
  EXPECT_NEAR(topRight.y, 5, 1e-4f);
  EXPECT_NEAR(topRight.z, 0, 1e-4f);
  cam.orthographic = false;
  cam.fieldOfView = 90;  // half height at depth d is d
  // The camera stands at z = -10, so depth 4 lies at z = -6.
  const Vec3 top = cam.ScreenToWorldPoint({270, 960, 4});
  EXPECT_NEAR(top.x, 0, 1e-4f);
  EXPECT_NEAR(top.y, 4, 1e-3f);
  EXPECT_NEAR(top.z, -6, 1e-4f);
}

TEST(Camera, MainIsTheActiveEnabledCameraTaggedMainCamera) {
  Engine engine;
  GameObject& other = CreateObject("other");
  other.AddComponent<Camera>();
  // The untagged camera stays enabled to the end, so each null here also shows that main() does
  // not fall back on it.
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& tagged = CreateObject("main");
  tagged.SetTag(Camera::kMainTag);
  Camera& cam = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &cam);
  cam.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabled again first, so that the inactive object is the sole reason for the last null.
  cam.SetEnabled(true);
  tagged.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace ep
