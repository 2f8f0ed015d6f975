// The five room scenes ("MainRoom", "BathRoom", "BedRoom", "Gym", "PlayGround"), the pet
// templates they make and the coins panel.
#pragma once

namespace ep {
class SceneManager;
}

namespace echopet {

void RegisterRoomScenes(ep::SceneManager& scenes);

}  // namespace echopet
