// The room activities' share of a room's screen: the gym's Walk and Run buttons with the
// run gauge, the playground's Jump button, the bathroom's brush button and the fade that
// covers the walk to the toilet, each built only in the room that has the props for it,
// and the controller wired to them and to the props.
#pragma once

#include "platform/core/transform.h"
#include "scenes/rooms/room_design.h"

namespace echopet {
class AnimationHandler;
}

namespace echopet::rooms {

void BuildActivityUi(const RoomProps& props, AnimationHandler& handler, ep::Transform& uiRoot,
                     ep::Transform& panel);

}  // namespace echopet::rooms
