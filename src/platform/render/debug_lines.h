// Debug lines in the world, for looking at queries while the game runs. A line lasts
// the given scaled seconds (0: this frame only). Headless runs draw nothing, so there
// the calls do nothing at all. The renderer draws Lines() in its Draw pass.
#pragma once

#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/math.h"

namespace ep {

struct DebugLine {
  Vec3 from{0, 0, 0};
  Vec3 to{0, 0, 0};
  Color color;
  double until = 0;  // scaled time after which it goes
};

namespace debug {

inline constexpr Color kRed{1, 0, 0, 1};

void DrawLine(Vec3 from, Vec3 to, Color color = {}, float seconds = 0);
void DrawRay(Vec3 from, Vec3 direction, Color color = {}, float seconds = 0);
// The lines to draw this frame; always empty headless.
const std::vector<DebugLine>& Lines();

}  // namespace debug

// Keeps the list; after every other Draw it drops the lines whose time is up.
class DebugLines final : public EngineService {
 public:
  int order() const override { return 1000; }
  void Draw() override;
  void Add(const DebugLine& line) { lines_.push_back(line); }
  const std::vector<DebugLine>& lines() const { return lines_; }

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace ep
