// Every touch zone answers a tap on its visible centre in every frame of the resting
// clips, for every pet: no other zone lies in front of that point as the head turns.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "support/room_fixture.h"

namespace {

class TouchZones : public eptest::RoomTest {
 protected:
  // The zone's first box: its centre on screen.
  std::optional<ep::Vec2> CentreOf(const std::string& zone) {
    for (auto* c : Pet().GetComponentsInChildren<ep::BoxCollider>())
      if (c->gameObject().name() == zone) {
        const ep::Vec3 s = ep::Camera::main()->WorldToScreenPoint(c->worldCenter());
        return ep::Vec2{s.x, s.y};
      }
    return std::nullopt;
  }
  std::string ZoneAt(ep::Vec2 point) {
    const ep::RaycastHit hit =
        ep::physics::Raycast(ep::Camera::main()->ScreenPointToRay(point), 100, ep::LayerBit(8));
    return hit ? hit.gameObject()->name() : "";
  }
};

TEST_F(TouchZones, ATapOnAZonesCentreReachesItInEveryRestingFrame) {
  const char* zones[] = {"Bip01 Head",    "Bip01 Spine1", "Bip01 L Ear 1",
                         "Bip01 R Ear 1", "Eye Left",     "Eye Right"};
  for (int pet = 0; pet < 4; ++pet) {
    Enter("MainRoom", pet);
    for (const char* clip : {"Idle", "Idle2"}) {
      ASSERT_TRUE(Clips().Play(clip));
      const float length = Clips().State(clip)->length();
      const int samples = 40;
      std::map<std::string, int> missed;
      std::map<std::string, std::string> blockers;
      for (int i = 0; i < samples; ++i) {
        Step(std::max(1, static_cast<int>(length * 60 / samples)));
        ASSERT_TRUE(Plays(clip));
        for (const char* zone : zones) {
          const auto centre = CentreOf(zone);
          ASSERT_TRUE(centre) << zone;
          if (ZoneAt(*centre) != zone) {
            ++missed[zone];
            blockers[zone] = ZoneAt(*centre);
          }
        }
      }
      for (const char* zone : zones)
        EXPECT_EQ(missed[zone], 0)
            << "pet " << pet << " " << clip << " " << zone << ": " << missed[zone] << " of "
            << samples << " frames, " << blockers[zone] << " in front";
    }
  }
}

}  // namespace
