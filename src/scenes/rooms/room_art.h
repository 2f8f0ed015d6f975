// The rooms' pictures: wallpapers, floors, tiles, window views, rugs, posters, the bed's
// board and quilt, the mirror and the soap foam, painted into the sprite atlas once (or
// read back from the asset cache).
#pragma once

namespace echopet::rooms {

// Registers them (idempotent), taking over what PrepareRoomArtInBackground made; every
// room scene does so as it starts to build.
void RegisterRoomArt();
// Starts making them (read back or painted) on a worker thread.
void PrepareRoomArtInBackground();
// Paints them all into the sprite atlas afresh (what RegisterRoomArt does on a first start).
void PaintRoomArt();

}  // namespace echopet::rooms
