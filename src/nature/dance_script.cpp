/*
 * Sends the delayed start and the pointer callbacks through one helper, which does nothing while
 * there is no animation handler instance.
 */
#include "nature/dance_script.h"

#include "character/animation_handler.h"
#include "platform/core/log.h"

namespace echopet {
namespace {

void Dance() {
  if (auto* handler = AnimationHandler::_instance.get()) handler->Dance();
}

}  // namespace

void DanceScript::OnStart() {
  StartSequence("DanceLater", DanceLater());
}

ep::Sequence DanceScript::DanceLater() {
  co_await ep::WaitSeconds{2};
  Dance();
}

void DanceScript::Called() {
  ep::Log("Called");
  Dance();
}

}  // namespace echopet
