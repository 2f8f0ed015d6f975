#include "props/object_motion.h"

#include "platform/core/transform.h"

namespace echopet {

void ObjectMotion::OnCreate() {
  myOriginalPos = transform().position();
}

}  // namespace echopet
