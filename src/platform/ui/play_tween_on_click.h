// Plays a group of tweens when its object's widget is clicked: the tweens of `group` on
// the target (this object unless set) and, with includeChildren, below it.
#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/ui_input_handler.h"

namespace ep {

class PlayTweenOnClick : public UiInputHandler {
 public:
  enum class Direction { Forward, Reverse, Toggle };

  ObjectRef target;
  int group = 0;
  Direction direction = Direction::Forward;
  bool includeChildren = true;
  bool resetFirst = false;  // start each tween from its beginning

  void OnWidgetClick() override;
};

}  // namespace ep
