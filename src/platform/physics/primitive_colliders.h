// Gives every primitive object made with ep::CreatePrimitive the collider that matches
// its shape (a cube a box, a sphere a sphere ...), the way a primitive cube comes with one.
#pragma once

namespace ep {

void InstallPrimitiveColliders();

}  // namespace ep
