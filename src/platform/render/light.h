// Lights and the lighting of lit materials. A scene without lights gets a default key
// light. Light intensities also scale the ambient term, so a room whose lights are at
// intensity 0 goes dark (down to `RenderSettings::nightFloor` of the ambient).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ep {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;  // directional lights shine along +z of the object
  float intensity = 1;                      // 0.5 is full daylight; above brightens further
  Color color{1, 1, 1, 1};
  float range = 10;  // point lights fade to nothing at this distance
  // The two intensities of a switch the game turns this light with (a room's lamp). The
  // still scenery is then drawn ahead in the other one too, behind the scene's entry
  // cover, so that the first switch shows a picture already drawn (kept_picture.h).
  std::optional<std::array<float, 2>> switchIntensities;

  void OnCreate() override;
};

struct RenderSettings {
  static Color ambientLight;  // before the lights scale it
  static float nightFloor;    // share of the ambient left when every light is at 0
};

// The lights of a frame as the shader sees them.
struct LightingEnvironment {
  static constexpr int kMaxLights = 4;
  struct Source {
    bool directional = true;
    Vec3 vector{0, -1, 0};  // direction travelled (directional) or position (point)
    Vec3 color{1, 1, 1};    // colour times intensity
    float range = 10;
  };
  Vec3 ambient{0.4f, 0.4f, 0.45f};
  std::vector<Source> sources;

  // From the active lights (the strongest first if there are too many); the default
  // key light when there are none.
  static LightingEnvironment FromLights(const std::vector<const Light*>& lights);
  // The same with each light at `intensityOf(light)` instead of its own intensity.
  static LightingEnvironment FromLights(const std::vector<const Light*>& lights,
                                        const std::function<float(const Light&)>& intensityOf);
};

// The colour a lit surface reflects (before emission); the shader does the same sum.
Vec3 ShadeDiffuse(const LightingEnvironment& env, Vec3 albedo, Vec3 normal, Vec3 position);

}  // namespace ep
