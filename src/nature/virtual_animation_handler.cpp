#include "nature/virtual_animation_handler.h"

namespace echopet {

void VirtualAnimationHandler::OnStart() {
  _instance = this;
}

void VirtualAnimationHandler::StopRevert() {
  CancelInvoke("RevertToIdle");
  CancelInvoke("RemoveSlap");
}

}  // namespace echopet
