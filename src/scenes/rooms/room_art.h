// The rooms' pictures: wallpapers, floors, tiles, window views, rugs, posters, the bed's
// board and quilt, the mirror and the soap foam, painted into the sprite atlas once.
#pragma once

namespace echopet::rooms {

void RegisterRoomArt();

}  // namespace echopet::rooms
