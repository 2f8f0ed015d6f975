// Bone names of the characters' skeleton. The touch zones ("Bip01 Head" ... "Eye Right")
// are the names the gesture detectors look for; the rest are what the clips move.
#pragma once

namespace echopet::characters::bones {

inline constexpr const char* kPelvis = "Bip01 Pelvis";
inline constexpr const char* kSpine = "Bip01 Spine";
inline constexpr const char* kSpine1 = "Bip01 Spine1";
inline constexpr const char* kNeck = "Bip01 Neck";
inline constexpr const char* kHead = "Bip01 Head";
inline constexpr const char* kJaw = "Bip01 Jaw";
inline constexpr const char* kLeftEar = "Bip01 L Ear 1";
inline constexpr const char* kRightEar = "Bip01 R Ear 1";
inline constexpr const char* kLeftEye = "Eye Left";
inline constexpr const char* kRightEye = "Eye Right";
// Children of the eye zones holding the visible eye; squashed to blink.
inline constexpr const char* kLeftEyeBall = "Eye Left Ball";
inline constexpr const char* kRightEyeBall = "Eye Right Ball";
inline constexpr const char* kLeftUpperArm = "Bip01 L UpperArm";
inline constexpr const char* kLeftForearm = "Bip01 L Forearm";
inline constexpr const char* kRightUpperArm = "Bip01 R UpperArm";
inline constexpr const char* kRightForearm = "Bip01 R Forearm";
inline constexpr const char* kLeftThigh = "Bip01 L Thigh";
inline constexpr const char* kLeftCalf = "Bip01 L Calf";
inline constexpr const char* kRightThigh = "Bip01 R Thigh";
inline constexpr const char* kRightCalf = "Bip01 R Calf";
inline constexpr const char* kTail = "Bip01 Tail";
inline constexpr const char* kTail1 = "Bip01 Tail1";

}  // namespace echopet::characters::bones
