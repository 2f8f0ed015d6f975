// The bedroom: the woken pet stands wholly in view beside the bed, whichever pet and
// however it was woken.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/room_fixture.h"

namespace {

class AwakeInBed : public eptest::RoomTest {
 protected:
  // The screen rectangle the pet's visible parts cover.
  void ExpectOnScreen() {
    ep::Camera& camera = *ep::Camera::main();
    ep::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (auto* r : Pet().GetComponentsInChildren<ep::MeshRenderer>()) {
      const ep::Bounds b = r->bounds();
      for (int i = 0; i < 8; ++i) {
        const ep::Vec3 corner =
            b.center + ep::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * b.extents;
        const ep::Vec3 s = camera.WorldToScreenPoint(corner);
        lo = glm::min(lo, ep::Vec2(s.x, s.y));
        hi = glm::max(hi, ep::Vec2(s.x, s.y));
      }
    }
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.x, 540);
    EXPECT_GE(lo.y, 124) << "above the room bar";
    EXPECT_LE(hi.y, 960);
  }
};

TEST_F(AwakeInBed, TheWokenPetStandsWhollyInView) {
  for (int pet = 0; pet < 4; ++pet) {
    for (bool byLight : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pet " << pet << (byLight ? " light" : " head tap"));
      Enter("BedRoom", pet);
      if (byLight)
        ASSERT_TRUE(Click("LightOnOff"));
      else
        TapZone("Bip01 Head");
      Step(2);
      ASSERT_TRUE(Plays("Idle") || Plays("Idle2")) << "awake";
      eptest::ExpectNear(Pet().transform().position(), Actions().myPosAwakeInBed);
      ExpectOnScreen();
    }
  }
}

}  // namespace
