/*
 * Keeps the overlay's colour in the component, changes its alpha each frame and copies it to the
 * material.
 */
#include "effects/fade_in_script.h"

#include "platform/core/game_object.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/renderer.h"

namespace echopet {

void FadeInScript::OnCreate() {
  // Defaults come first: an unset direction would otherwise count as not FADE_IN below and wrongly
  // start the overlay at alpha 0.
  fade_timing::ApplyDefaults(TimeLimit, FadeType);
  if (auto* renderer = gameObject().GetComponent<ep::Renderer>())
    materialColor = renderer->material().color;
  if (FadeType != FADE_TYPE::FADE_IN) materialColor.a = 0;
  WriteColor();
}

void FadeInScript::OnUpdate() {
  if (!fade_timing::Step(TimeLimit, FadeType, fadeInFact, ep::Time::deltaTime(), materialColor.a)) {
    ep::Destroy(gameObject());
    return;
  }
  WriteColor();
}

void FadeInScript::WriteColor() {
  if (auto* renderer = gameObject().GetComponent<ep::Renderer>())
    renderer->material().color = materialColor;
}

}  // namespace echopet
