// The mesh looks (platform/render/mesh_look.h) the main menu draws: its first covered
// frames build their code in any case, and the worker meets them after the rooms' so that
// every later start finds that code on disk under the key its frames ask for.
#pragma once

#include <vector>

#include "platform/render/mesh_look.h"

namespace echopet {

std::vector<ep::MeshLook> MenuMeshLooks();

}  // namespace echopet
