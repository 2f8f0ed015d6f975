// Execution orders of a room scene's controllers: the room manager's set-up creates the
// pet before the action controller's first-enabled step needs it, and the pet's own
// components start after both, in the same pass.
#pragma once

namespace echopet {

inline constexpr int kRoomManagerOrder = -20;
inline constexpr int kActionControllerOrder = -10;

}  // namespace echopet
