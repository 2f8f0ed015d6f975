// The screen of a room scene: "UI Root" with the room manager, the action controller and
// their shared effects source; "MainScenePanel" with the room bar, padlocks and the
// buttons; the coins badge; the popup and the loading panel.
#pragma once

#include "scenes/rooms/room_design.h"

namespace echopet::rooms {

struct RoomPrices {
  int gym = 200;
  int playground = 300;
};

void BuildRoomUi(const RoomProps& props, const RoomPrices& prices);

}  // namespace echopet::rooms
