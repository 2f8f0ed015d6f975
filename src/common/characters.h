// Character numbers, their object templates per scene kind, and the bedroom sleeping poses.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace echopet {

enum CharacterNo : int { kDog = 0, kOwl = 1, kTurtle = 2, kCat = 3 };
inline constexpr int kCharacterCount = 4;
inline constexpr int kDefaultCharacter = kCat;

inline bool IsCharacterNo(int n) {
  return n >= 0 && n < kCharacterCount;
}

// Templates the room set-up instantiates (the cat's is "Cactus").
inline constexpr std::array<const char*, kCharacterCount> kRoomTemplates = {"Dog", "Owl", "Turtle",
                                                                            "Cactus"};
// Templates the room carousel instantiates.
inline constexpr std::array<const char*, kCharacterCount> kCarouselTemplates = {"Dog", "Owl",
                                                                                "Turtle", "Cat"};
// Templates of the nature scene.
inline constexpr std::array<const char*, kCharacterCount> kNatureTemplates = {
    "DogVirtual", "OwlVirtual", "TurtleVirtual", "CatVirtual"};

struct Pose {
  ep::Vec3 position;
  ep::Vec3 eulerDegrees;  // x, y, z
};

// Where each character lies on the bed, in world space.
inline const std::array<Pose, kCharacterCount> kSleepingPoses = {{
    {{-0.86f, 1.2f, 2.350002f}, {-62.00067f, 152.1f, 38.81095f}},
    {{-0.3f, 0.1800001f, 2.74f}, {0.0f, 110.0f, 0.0f}},
    {{1.3f, 1.02f, 3.029746f}, {23.15633f, 133.62f, -56.47394f}},
    {{-0.856347f, 0.730195f, 2.74f}, {-33.49133f, 105.4364f, -12.82684f}},
}};

}  // namespace echopet
