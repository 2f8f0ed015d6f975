/*
 * Starts tweens from an object's present state and writes the mixed values back to its transform
 * or alpha. Each public Begin reads the current value and passes it to the shared template, which
 * reuses the object's tween of that type or adds one. Apply then mixes `from` and `to` by the
 * shaped factor.
 */
#include "platform/ui/tweens.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/widget.h"

namespace ep {
namespace {

template <typename T, typename V>
T& Begin(GameObject& object, float duration, V from, V to) {
  // A reused tween keeps its ease, delay, group and onFinished list from earlier use.
  T* tween = object.GetComponent<T>();
  if (!tween) tween = &object.AddComponent<T>();
  tween->from = from;
  tween->to = to;
  tween->duration = duration;
  tween->style = Tween::Style::Once;
  tween->PlayForward();
  // Must follow PlayForward: the reset samples the end that matches the direction, so a reused
  // tween that last ran in reverse would jump to `to`.
  tween->ResetToBeginning();
  if (duration <= 0) {  // at the target now
    // Applied without waiting for a UI step; onFinished is not run on this path.
    tween->Sample(1);
    tween->SetEnabled(false);
  }
  return *tween;
}

}  // namespace

TweenPosition& TweenPosition::Begin(GameObject& object, float duration, Vec3 p) {
  return ep::Begin<TweenPosition>(object, duration, object.transform().localPosition(), p);
}
void TweenPosition::Apply(float t) {
  transform().SetLocalPosition(from + (to - from) * t);
}

TweenScale& TweenScale::Begin(GameObject& object, float duration, Vec3 s) {
  return ep::Begin<TweenScale>(object, duration, object.transform().localScale(), s);
}
void TweenScale::Apply(float t) {
  transform().SetLocalScale(from + (to - from) * t);
}

TweenRotation& TweenRotation::Begin(GameObject& object, float duration, Vec3 euler) {
  return ep::Begin<TweenRotation>(object, duration, object.transform().localEulerAngles(), euler);
}
void TweenRotation::Apply(float t) {
  transform().SetLocalEulerAngles(from + (to - from) * t);
}

TweenAlpha& TweenAlpha::Begin(GameObject& object, float duration, float alpha) {
  float now = 1;
  if (const Widget* w = object.GetComponent<Widget>())
    now = w->color.a;
  else if (const UiPanel* p = object.GetComponent<UiPanel>())
    now = p->alpha;
  return ep::Begin<TweenAlpha>(object, duration, now, alpha);
}

float TweenAlpha::current() const {
  if (const Widget* w = gameObject().GetComponent<Widget>()) return w->color.a;
  if (const UiPanel* p = gameObject().GetComponent<UiPanel>()) return p->alpha;
  return 1;
}

void TweenAlpha::Apply(float t) {
  const float a = from + (to - from) * t;
  if (Widget* w = gameObject().GetComponent<Widget>())
    w->color.a = a;
  else if (UiPanel* p = gameObject().GetComponent<UiPanel>())
    p->alpha = a;
}

}  // namespace ep
