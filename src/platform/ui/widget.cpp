/*
 * Works out a widget's geometry, fade, clipping and input from its own fields and its ancestors at
 * each call, with nothing cached, so a moved or faded parent shows at once. LocalRect places the
 * rectangle around the pivot, CanvasMatrix carries it to canvas pixels and the canvas conversions
 * take it to the screen. The constructor registers the widget with the UI service, which uses
 * these queries to hit-test and draw.
 */
#include "platform/ui/widget.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui_input_handler.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_service.h"

namespace ep {
namespace {

std::array<Vec2, 4> Corners(const Rect& r) {
  return {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x + r.width, r.y + r.height),
          Vec2(r.x, r.y + r.height)};
}

Vec2 Apply(const Mat4& m, Vec2 p) {
  return Vec2(m * Vec4(p, 0, 1));
}

// Rectangles that only share an edge count as overlapping.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

}  // namespace

Widget::Widget() {
  UiService::Register(*this);
}
Widget::~Widget() = default;

Rect Widget::LocalRect() const {
  // The pivot is a fraction of the size: with width 100, pivot x 0.5 spans -50 to 50 and pivot x 0
  // spans 0 to 100.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Mat4 Widget::CanvasMatrix() const {
  return ui::CanvasMatrix(transform());
}

Vec2 Widget::CanvasCenter() const {
  return Apply(CanvasMatrix(), LocalRect().center());
}

Rect Widget::CanvasBounds() const {
  const Mat4 m = CanvasMatrix();
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec2 c : Corners(LocalRect())) {
    lo = glm::min(lo, Apply(m, c));
    hi = glm::max(hi, Apply(m, c));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 Widget::ScreenCenter() const {
  return ui::CanvasToScreen(CanvasCenter());
}

Rect Widget::ScreenBounds() const {
  const Rect c = CanvasBounds();
  const Vec2 lo = ui::CanvasToScreen({c.x, c.y});
  const float s = ui::CanvasScale();
  // Canvas to screen is a uniform scale and a shift, so one corner and the scaled size are enough.
  return {lo.x, lo.y, c.width * s, c.height * s};
}

bool Widget::ContainsScreenPoint(Vec2 screen) const {
  const Mat4 m = CanvasMatrix();
  // Must come before the inverse, which a matrix with a zero scale does not have.
  if (std::fabs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
  // Testing in local space hits a rotated widget on its true shape, not on its wider bounds.
  const Vec2 local = Apply(glm::inverse(m), ui::ScreenToCanvas(screen));
  return LocalRect().Contains(local);
}

float Widget::FinalAlpha() const {
  float a = color.a;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    // The widget's own alpha is already in `a`, but a panel on the same object still counts. Own
    // 0.5, parent widget 0.5 and panel 0.8 give 0.2.
    if (o != &gameObject())
      if (const Widget* w = o->GetComponent<Widget>()) a *= w->color.a;
    if (const UiPanel* p = o->GetComponent<UiPanel>()) a *= p->alpha;
  }
  return a;
}

UiPanel* Widget::panel() const {
  return gameObject().GetComponentInParent<UiPanel>();
}

bool Widget::VisibleThroughClips() const {
  const Rect mine = CanvasBounds();
  // Each enabled clipping panel from the object upwards is tested by itself, and the first one the
  // widget misses hides it.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const UiPanel* p = o->GetComponent<UiPanel>(); p && p->enabled())
      if (auto clip = p->CanvasClip(); clip && !Overlaps(*clip, mine)) return false;
  return true;
}

bool Widget::PointInsideClips(Vec2 screen) const {
  const Vec2 canvas = ui::ScreenToCanvas(screen);
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const UiPanel* p = o->GetComponent<UiPanel>(); p && p->enabled())
      if (auto clip = p->CanvasClip(); clip && !clip->Contains(canvas)) return false;
  return true;
}

bool Widget::receivesInput() const {
  if (acceptsInput) return true;
  for (const UiInputHandler* h : gameObject().GetComponents<UiInputHandler>())
    if (h->enabled()) return true;
  return false;
}

// A plain Widget has no picture, yet can serve as a press area through acceptsInput or a handler.
void Widget::Draw(const WidgetPaint&) const {}

}  // namespace ep
