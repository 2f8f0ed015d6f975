// The still scenery's picture of the look last left, kept beside the one shown: a room
// whose light goes off and on again shows the same scenery in two looks, and going back
// to the look left then shows its kept picture instead of drawing it again (a long frame
// on a software rasterizer). One picture is kept at most, and only while the view stays
// where it was drawn from: a moved camera or a resized window cannot show it again.
#pragma once

#include <cstdint>

namespace ep {

// A picture as drawn: its view key (StaticLayer::ViewKey; 0 before the first drawing) and
// the place the view was from (StaticLayer::PlaceKey: the camera and the picture's size).
struct DrawnView {
  uint64_t view = 0;
  uint64_t place = 0;
};

enum class KeptPictureStep {
  None,      // the shown picture is in the view wanted, or there is nothing to keep
  Reuse,     // the kept picture is in the view wanted: show it, keep the shown one
  KeepLeft,  // only the look changed: keep the shown picture, draw the wanted one anew
  Drop,      // the kept picture is of another place: give back its memory
};

// What to do before drawing `wanted`, with the `shown` and the `kept` pictures as drawn.
KeptPictureStep NextKeptPictureStep(const DrawnView& shown, const DrawnView& kept,
                                    const DrawnView& wanted);

}  // namespace ep
