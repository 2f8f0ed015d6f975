// A camera's sky colour and its lights' intensities easing toward a new look, each frame
// covering a share of what is left (the rest shrinks by `rate` per second). While it runs,
// the renderer keeps the still scenery in two pictures, one in the look left and one in
// the look aimed at, and shows their blend: what a lit surface reflects is linear in the
// light, so the blend is the scenery in the look between them, without drawing it again
// every frame. It ends, on the aimed look exactly, once what is left is too small to see.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/light.h"

namespace ep {

class Camera;

class LookFade : public Component {
 public:
  struct LightLook {
    Ref<Light> light;
    float intensity = 0;
  };
  struct Look {
    Color background;
    std::vector<float> intensities;  // by light, as given to Start
  };
  // Left over below this (in colour, or in shading for intensities) the look ends.
  static constexpr float kUnseen = 0.5f / 255;
  // How much a change of intensity can move a lit pixel: the diffuse term reaches 1.7
  // times the light, and the ambient moves with it too.
  static constexpr float kShadingPerIntensity = 2;

  // From the camera's look now (its background and these lights' intensities) toward
  // `background` and the given intensities. A fade under way starts again from where
  // it has got to.
  void Start(Color background, const std::vector<LightLook>& lights, float rate);
  // Advances by `dt` seconds and puts the look between on the camera and the lights.
  void Advance(float dt);
  void OnUpdate() override;

  bool active() const { return active_; }
  float remaining() const { return remaining_; }  // 1 at the start, 0 at the end
  const Look& from() const { return from_; }
  const Look& to() const { return to_; }
  const std::vector<Ref<Light>>& lights() const { return lights_; }
  // When it started again while under way: the fade it left, whose blend (`remaining` of
  // its look left) is the look this one leaves.
  struct Earlier {
    Look from, to;
    float remaining = 0;
  };
  const std::optional<Earlier>& earlier() const { return earlier_; }
  // The intensity `light` has in `look`, or its own when the fade does not move it.
  float IntensityIn(const Look& look, const Light& light) const;
  // The same in a look of the earlier fade.
  float EarlierIntensityIn(const Look& earlierLook, const Light& light) const;

 private:
  void Apply();
  bool Unseen() const;

  std::vector<Ref<Light>> lights_;
  Look from_, to_;
  std::optional<Earlier> earlier_;
  std::vector<Ref<Light>> earlierLights_;
  float rate_ = 1;
  float remaining_ = 0;
  bool active_ = false;
};

}  // namespace ep
