// A slide: the camera starts one screen away, looking at a mask that covers that screen,
// and travels back to where it was; there it stops exactly on its starting place and the
// object (mask included) removes itself.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace ep {
class Camera;
}

namespace echopet {

class TranslationTransitionScript : public ep::Component {
 public:
  enum class TRASLATION_DIRECTION : int { LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

  float Speed = 2;                              // world units a second; 0 means 10
  TRASLATION_DIRECTION TranslationDirection{};  // where the camera comes from; 0 means LEFT
  std::string MaskTexture;                      // sprite of the mask; empty: no picture
  ep::Ref<ep::Camera> screenCamera;             // the camera that slides; unset: the main camera

 private:
  ep::Vec3 camPos{0};
  ep::Vec3 camInitialPos{0};
  ep::Vec3 ScreenSize{0};
  ep::ObjectRef mask;

 public:
  ep::GameObject* maskObject() const { return mask.get(); }
  ep::Vec3 startPosition() const { return camInitialPos; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  ep::Camera* SlidingCamera() const;
  void CreateMask();
  void PlaceCamera();
};

}  // namespace echopet
