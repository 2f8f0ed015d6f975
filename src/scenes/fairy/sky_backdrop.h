// The fairy game's sky, on the camera: its colour deepens from day blue through sunset to
// night as the camera climbs, clouds drift past at half the camera's pace, and stars come
// out high up. Decoration only; it draws from its own generator so that the game's seeded
// draws stay as they are.
#pragma once

#include <random>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace echopet {

class SkyBackdrop : public ep::Component {
 public:
  // Adds `clouds` clouds and `stars` stars, spread over the view.
  void Populate(int clouds, int stars);

  void OnLateUpdate() override;

  // The sky colour at a camera height.
  static ep::Color ColourAt(float height);
  // How much the stars show at a camera height (0..1).
  static float StarlightAt(float height);

 private:
  struct Drifter {
    ep::ObjectRef object;
    float skyY = 0;      // height in the drifter's own (parallax) layer
    float drift = 0;     // sideways speed, units per second
    float parallax = 0;  // share of the camera's climb the layer follows
    bool star = false;
  };
  void Recycle(Drifter& d, float relative, float viewHalfHeight);

  std::vector<Drifter> drifters_;
  std::minstd_rand generator_{20261223};
};

}  // namespace echopet
