// Keys of the stored settings.
#pragma once

namespace echopet::prefs {

inline constexpr const char* kMyCoins = "MyCoins";      // coin balance; 100 at the first start
inline constexpr const char* kSound = "Sound";          // 1 sounds on, 0 off
inline constexpr const char* kCharacter = "Character";  // 0 dog, 1 owl, 2 turtle, 3 cat
inline constexpr const char* kGym = "Gym";              // present: bought
inline constexpr const char* kPlayGround = "PlayGround";
inline constexpr const char* kOwl = "Owl";  // present: bought
inline constexpr const char* kTurtle = "Turtle";
inline constexpr const char* kScore = "Score";  // fairy-game high score
inline constexpr const char* kCharSelectAd = "CharSelectAd";

inline constexpr int kStartingCoins = 100;

}  // namespace echopet::prefs
