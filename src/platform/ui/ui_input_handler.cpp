/*
 * Runs an object's click handlers while a shared reference names that object as the click's
 * source.
 */
#include "platform/ui/ui_input_handler.h"

#include <vector>

#include "platform/core/game_object.h"

namespace ep::ui {
namespace {
ObjectRef& Source() {
  static ObjectRef source;
  return source;
}
}  // namespace

GameObject* CurrentClickSource() {
  return Source().get();
}

bool Click(GameObject& object) {
  std::vector<Ref<UiInputHandler>> handlers;
  for (UiInputHandler* h : object.GetComponents<UiInputHandler>()) handlers.emplace_back(h);
  if (handlers.empty()) return false;
  // Put back afterwards, so a click raised inside a handler returns the source to the outer click.
  const ObjectRef previous = Source();
  Source() = ObjectRef(object);
  for (const Ref<UiInputHandler>& h : handlers)
    if (h && h->isActiveAndEnabled()) h->OnWidgetClick();
  Source() = previous;
  return true;
}

}  // namespace ep::ui
