// Components that react to the pointer on the widget of their object (buttons, tween
// triggers). The UI service calls them; a widget whose object has an enabled handler takes
// presses.
#pragma once

#include "platform/core/component.h"

namespace ep {

class UiInputHandler : public Component {
 public:
  // The pointer went down on the widget (true) or the press ended or became a drag (false).
  virtual void OnWidgetPress(bool /*down*/) {}
  // The pointer came over the widget or left it.
  virtual void OnWidgetHover(bool /*over*/) {}
  // Pressed and released on the widget without dragging away.
  virtual void OnWidgetClick() {}
};

namespace ui {

// The object whose widget raised the click being handled; null outside a click.
GameObject* CurrentClickSource();
// Runs the object's click handlers as a real click does, with it as the click source.
// False when the object has no input handler.
bool Click(GameObject& object);

}  // namespace ui
}  // namespace ep
