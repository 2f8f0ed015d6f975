/*
 * Each line is stamped when added with the scaled time at which it expires, reaches the renderer
 * through Lines(), and is dropped in Draw once that time has come.
 */
#include "platform/render/debug_lines.h"
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/time.h"

namespace ep {

void DebugLines::Draw() {
  const double now = Time::timeAsDouble();
  std::erase_if(lines_, [&](const DebugLine& l) { return l.until <= now; });
}

namespace debug {

void DrawLine(Vec3 from, Vec3 to, Color color, float seconds) {
  Engine* e = Engine::TryGet();
  if (!e || e->headless()) return;
  // A negative duration counts as 0: the line expires at the current time, so the next Draw drops
  // it.
  e->Service<DebugLines>().Add({from, to, color, Time::timeAsDouble() + std::max(0.0f, seconds)});
}

void DrawRay(Vec3 from, Vec3 direction, Color color, float seconds) {
  DrawLine(from, from + direction, color, seconds);
}

const std::vector<DebugLine>& Lines() {
  static const std::vector<DebugLine> none;
  Engine* e = Engine::TryGet();
  if (!e || e->headless()) return none;
  DebugLines* list = e->FindService<DebugLines>();
  return list ? list->lines() : none;
}

}  // namespace debug
}  // namespace ep
