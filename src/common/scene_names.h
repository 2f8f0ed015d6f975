// Names of the game's scenes; "MainScene" is build index 0.
#pragma once

namespace echopet::scene_names {

inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kMainRoom = "MainRoom";
inline constexpr const char* kBathRoom = "BathRoom";
inline constexpr const char* kBedRoom = "BedRoom";
inline constexpr const char* kGym = "Gym";
inline constexpr const char* kPlayGround = "PlayGround";
inline constexpr const char* kFairyGame = "FairyGame";
inline constexpr const char* kVirtualReality = "VirtualReality";
// Look checks of the renderer and of the procedural art.
inline constexpr const char* kRenderTest = "RenderTest";
inline constexpr const char* kAssetGallery = "AssetGallery";
// The voice detector and one-shot capture on their own.
inline constexpr const char* kVoiceLab = "VoiceLab";

}  // namespace echopet::scene_names
