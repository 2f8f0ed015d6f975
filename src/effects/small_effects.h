// Small decorations the scenes carry: a spinning star or coin, an object parked just past
// a screen edge, a renderer brought to the front, and the plain holders of one strip
// cell's widgets.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ep {
class SpriteWidget;
class LabelWidget;
class Button;
}  // namespace ep

namespace echopet {

// Spins its object about the vertical axis at 70 degrees a second, tilted 100 degrees.
class RotateStars : public ep::Component {
 public:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  // The spin so far. Read back from the rotation, a 100-degree tilt comes out as 80
  // degrees turned half round, which would flip the object every frame.
  float spin = 0;
};

// Parks its object half a unit past the left (side -1) or right (+1) screen edge, at y 0.
class SetPosition : public ep::Component {
 public:
  float side = 0;
  void OnCreate() override;
};

// Puts its object's renderer in front of the others.
class Sorting : public ep::Component {
 public:
  void OnCreate() override;
};

// The widgets of one strip cell.
struct ScrollChildVariables {
  ep::Ref<ep::SpriteWidget> myTexture;
  ep::Ref<ep::LabelWidget> myLabel;
  ep::Ref<ep::Button> launchUrlButton;
  ep::ObjectRef myObject;
};

class ScrollChild : public ep::Component {
 public:
  ep::Ref<ep::SpriteWidget> myTexture;
  ep::Ref<ep::LabelWidget> myLabel;
  ep::Ref<ep::Button> launchUrlButton;
  std::vector<ScrollChildVariables> scrollChildren = std::vector<ScrollChildVariables>(3);
};

}  // namespace echopet
