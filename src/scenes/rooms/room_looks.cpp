#include "scenes/rooms/room_looks.h"

namespace echopet::rooms {
namespace {

// Mesh variants: lit 1, with highlights 2, textured 4, directional light only 8 (the
// rooms' sun).
constexpr int kPlain = 0, kLitPlain = 1, kLitShiny = 3, kFlatTextured = 4, kLitTextured = 5,
              kSunTextured = 13;

// Texture shapes: the sprites' sides, clamped or repeating (floors and tiles).
constexpr ep::TextureShape kSquare{true, true, false, true};
constexpr ep::TextureShape kTall{false, true, false, true};  // 96 x 128
constexpr ep::TextureShape kWide{true, false, false, true};  // 128 x 96
constexpr ep::TextureShape kTiled{true, true, true, true};
constexpr ep::TextureShape kWhite{};  // no texture of its own

struct Look {
  int variant;
  enum { Opaque, Covering, Blended } kind;  // covering: see-through material, opaque pixels
  ep::TextureShape texture;
  bool inWindow, inPicture;
};

// In order of the rooms the player meets first: the main room after Play, then the room
// bar's.
constexpr Look kLooks[] = {
    // Main room: walls, window, rug and shelves.
    {kSunTextured, Look::Covering, kWide, true, true},
    {kSunTextured, Look::Covering, kTall, true, true},
    {kSunTextured, Look::Opaque, kSquare, true, true},
    {kFlatTextured, Look::Opaque, kSquare, true, true},
    {kPlain, Look::Covering, kWhite, true, false},
    {kPlain, Look::Opaque, kWhite, false, true},
    // Flat see-through pictures in the sun, shaded once for the whole draw.
    {kFlatTextured, Look::Blended, kSquare, true, true},
    // Bathroom: tiles and the see-through shower.
    {kSunTextured, Look::Blended, kTall, true, true},
    {kFlatTextured, Look::Blended, kTiled, true, false},
    // Bedroom: under its lamp's point light.
    {kLitTextured, Look::Blended, kSquare, true, false},
    {kLitTextured, Look::Opaque, kSquare, true, true},
    {kLitPlain, Look::Opaque, kWhite, false, true},
    // The character carousel's stage in its own still picture: the pedestals, and the
    // pets' parts that rest, shiny under the stage's lights.
    {kLitShiny, Look::Opaque, kWhite, false, true},
};

}  // namespace

std::vector<ep::MeshLook> RoomMeshLooks() {
  std::vector<ep::MeshLook> looks;
  for (const Look& l : kLooks)
    for (const bool offscreen : {false, true}) {
      if (!(offscreen ? l.inPicture : l.inWindow)) continue;
      looks.push_back({l.variant, l.kind == Look::Blended, l.kind == Look::Opaque, false, offscreen,
                       l.texture});
    }
  return looks;
}

}  // namespace echopet::rooms
