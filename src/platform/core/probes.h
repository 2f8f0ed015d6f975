// Owned by the engine. How tools outside the game (the scenario runner, tests) look into the
// running scene. Each service that can answer a question adds a provider; the first answer wins.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ep {

class GameObject;

struct Probes {
  // The screen point of an object: its widget's or collider's centre.
  std::vector<std::function<std::optional<Vec2>(GameObject&)>> screenPoint;
  // The text an object shows (a label or 3D text).
  std::vector<std::function<std::optional<std::string>(GameObject&)>> text;
  // Clicks a UI button; false when the object is no button.
  std::vector<std::function<bool(GameObject&)>> click;
  // Whether the object's clip player plays the clip; nullopt when it has none.
  std::vector<std::function<std::optional<bool>(GameObject&, const std::string&)>> playing;
  // Feeds the microphone from a sound file (empty path: silence).
  std::function<bool(const std::string& path, std::string& error)> micFile;
  // Writes the last drawn frame as PNG.
  std::function<bool(const std::string& path, std::string& error)> screenshot;
};

}  // namespace ep
