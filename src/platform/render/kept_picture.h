// The still scenery's picture kept beside the one shown, to be shown again instead of
// drawn again (a long frame on a software rasterizer). Two cases: a room whose light goes
// off and on again shows the same scenery in two looks, and going back to the look left
// shows its kept picture; a part that leaves the picture after standing still a while (a
// pet that starts moving) mostly comes back just as it was, and the picture it left is
// kept to show again when it does. One picture is kept at most, and only while the view
// stays where it was drawn from: a moved camera or a resized window cannot show it again.
#pragma once

#include <cstdint>

namespace ep {

// A picture as drawn: its view key (StaticLayer::ViewKey; 0 before the first drawing),
// the place the view was from (StaticLayer::PlaceKey: the camera and the picture's size),
// and what it holds in that view (StaticLayer's signature; 0 when not told).
struct DrawnView {
  uint64_t view = 0;
  uint64_t place = 0;
  uint64_t contents = 0;
};

enum class KeptPictureStep {
  None,      // the shown picture is in the view wanted, or there is nothing to keep
  Reuse,     // the kept picture is in the view wanted: show it, keep the shown one
  KeepLeft,  // only the look changed: keep the shown picture, draw the wanted one anew
  KeepCopy,  // only what it holds changed: keep a copy of the shown picture, then draw in it
  Drop,      // the kept picture is of another place: give back its memory
};

// What to do before drawing `wanted`, with the `shown` and the `kept` pictures as drawn.
// `shownSettled`: the shown picture has stayed as it is a while, so what left it is likely
// to come back (a picture shown for a frame or two between changes is not worth a copy).
// A kept picture of another look is never given up for a copy.
KeptPictureStep NextKeptPictureStep(const DrawnView& shown, const DrawnView& kept,
                                    const DrawnView& wanted, bool shownSettled);

}  // namespace ep
