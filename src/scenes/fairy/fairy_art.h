// The fairy game's pictures, painted into the sprite atlas once (or read back from the
// asset cache): the fairy and her wings, the woven nests, clouds, stars, the meadow below
// the first nest and the read-out badges.
#pragma once

namespace echopet::art {

inline constexpr const char* kFairyBody = "fairy-body";
inline constexpr const char* kFairyWing = "fairy-wing";
inline constexpr const char* kFairyPortrait = "fairy-portrait";
inline constexpr const char* kNestBack = "nest-back";
inline constexpr const char* kNestFront = "nest-front";
inline constexpr const char* kCloud = "fairy-cloud";
inline constexpr const char* kSkyStar = "fairy-star";
inline constexpr const char* kMeadow = "fairy-meadow";
inline constexpr const char* kReadoutBadge = "fairy-badge";
inline constexpr const char* kClock = "fairy-clock";
inline constexpr const char* kHeight = "fairy-height";

// Registers them (idempotent), taking over what PrepareFairyArtInBackground made; the
// game's scene does so as it starts to build.
void RegisterFairyArt();
// Starts making them (read back or painted) on a worker thread.
void PrepareFairyArtInBackground();
// Paints them all into the sprite atlas afresh (what RegisterFairyArt does on a first start).
void PaintFairyArt();

}  // namespace echopet::art
