#include "props/shower_stream.h"

#include "props/object_motion.h"

namespace echopet {

// Runs after the prop's own press (added after it), so canMove tells an accepted press.
void ShowerStream::OnPointerPress() {
  auto* motion = gameObject().GetComponent<ObjectMotion>();
  if (auto* spray = water.get();
      spray && motion && motion->canMove && ObjectMotion::bathroomObjectsDragged)
    spray->Play();
}

void ShowerStream::OnPointerRelease() {
  if (auto* spray = water.get()) spray->Stop();
}

}  // namespace echopet
