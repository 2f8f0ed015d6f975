// The mesh looks (platform/render/mesh_look.h) the five rooms draw that the menu does not:
// their textured walls, floors and props, in the window and in the still scenery's
// picture. Met on a worker while the menu shows, so that arriving in a room builds no
// rasterizer code in its first frames.
#pragma once

#include <vector>

#include "platform/render/mesh_look.h"

namespace echopet::rooms {

std::vector<ep::MeshLook> RoomMeshLooks();

}  // namespace echopet::rooms
