// The stars of a full head hit circle the pet's own head, for every pet.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/room_fixture.h"

namespace {

class HeadStars : public eptest::RoomTest {};

TEST_F(HeadStars, TheStarsComeOnTheHeadOfEachPet) {
  for (int pet = 0; pet < 4; ++pet) {
    SCOPED_TRACE(pet);
    Enter("MainRoom", pet);
    const float hit = Clips().State("Hit")->length();
    // Setting the count stands in for two taps and their waits, so a single tap brings the full
    // hit.
    Handler().consecutiveHitCount = 2;  // the next head tap is the third
    TapZone("Bip01 Head");
    ASSERT_TRUE(Plays("Hit"));
    StepSeconds(hit / 4 + 0.05f);
    ep::GameObject* stars = Actions().starParticles.get();
    ASSERT_TRUE(stars);
    ep::BoxCollider* head = nullptr;
    for (auto* c : Pet().GetComponentsInChildren<ep::BoxCollider>())
      if (c->gameObject().name() == "Bip01 Head") head = c;
    ASSERT_TRUE(head);
    ep::Camera& camera = *ep::Camera::main();
    // The bounds start inside out, so the first corner projected sets both of them.
    ep::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    const ep::Vec3 half = head->size() * 0.5f;
    // The three low bits of i choose the signs of x, y and z, giving all eight corners: i = 5 is
    // binary 101, so +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
      const ep::Vec3 local =
          head->center() + ep::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * half;
      // Corners are taken in the head's own space and then transformed, so the rectangle follows
      // the head as it is turned and scaled in the clip.
      const ep::Vec3 s = camera.WorldToScreenPoint(head->transform().TransformPoint(local));
      lo = glm::min(lo, ep::Vec2(s.x, s.y));
      hi = glm::max(hi, ep::Vec2(s.x, s.y));
    }
    const ep::Vec3 at = camera.WorldToScreenPoint(stars->transform().position());
    EXPECT_GE(at.x, lo.x);
    EXPECT_LE(at.x, hi.x);
    EXPECT_GE(at.y, lo.y);
    EXPECT_LE(at.y, hi.y);
  }
}

}  // namespace
