/*
 * Builds three looping wing clips and the state machine that picks between them by three bool
 * parameters. The clips address the wings by the names in kLeftWing and kRightWing, so the
 * animated object needs parts with those names.
 */
#include "scenes/fairy/fairy_animator.h"

#include <initializer_list>
#include <utility>

namespace echopet::fairy_art {
namespace {

// A looping beat between two wing angles (degrees about z for the right wing; the left
// one mirrors it).
ep::ClipHandle Beat(const char* name, float period, float up, float down) {
  ep::AnimationClip clip(name, ep::WrapMode::Loop);
  clip.SetInterpolation(ep::Interpolation::Ease);
  // The first and last keys share one pose, so the loop closes without a jump: "fairyFly" goes 48,
  // -22, 48 degrees at 0, 0.08 and 0.16 s.
  for (auto [time, angle] : {std::pair{0.0f, up}, {period / 2, down}, {period, up}}) {
    clip.Rotation(kRightWing, time, ep::Vec3(0, 0, angle));
    clip.Rotation(kLeftWing, time, ep::Vec3(0, 0, -angle));
    const float squash = angle == down ? 0.7f : 1.0f;
    clip.Scale(kRightWing, time, ep::Vec3(squash, 1, 1));
    // The minus sign mirrors the left wing and has to be in each key, or the animated scale would
    // turn the wing back over.
    clip.Scale(kLeftWing, time, ep::Vec3(-squash, 1, 1));
  }
  return std::make_shared<const ep::AnimationClip>(clip.SetLength(period));
}

}  // namespace

std::shared_ptr<const ep::AnimatorController> FairyController() {
  static const auto controller = [] {
    auto c = std::make_shared<ep::AnimatorController>();
    c->AddBool("IsFly");
    c->AddBool("IsCrash");
    c->AddBool("IsEnd");
    auto& base = c->AddLayer("Base");
    base.AddState("Idle").SetClip(Beat("fairyIdle", 0.7f, 28, 8));
    base.AddState("BirdFlying").SetClip(Beat("fairyFly", 0.16f, 48, -22));
    base.AddState("Crash").SetClip(Beat("fairyCrash", 0.5f, -30, -50));
    base.AddTransition("Idle", "BirdFlying").When("IsFly", true).SetDuration(0.05f);
    base.AddTransition("BirdFlying", "Idle").When("IsFly", false).SetDuration(0.2f);
    base.AddTransition(ep::kAnyState, "Crash").When("IsCrash", true).SetDuration(0.1f);
    // Clearing IsCrash alone does not end the droop: IsEnd must be true as well.
    base.AddTransition("Crash", "Idle").When("IsCrash", false).When("IsEnd", true).SetDuration(0);
    return c;
  }();
  return controller;
}

}  // namespace echopet::fairy_art
