/*
 * Moves a panel by its local position and brings its content back into the clip rectangle.
 * RestrictWithinBounds measures the enabled widgets in the parent's space, compares them with the
 * clip rectangle on each allowed axis and shifts the panel by the difference, either at once or
 * through a SpringMove. The panel is added on first need.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/spring_move.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_service.h"
#include "platform/ui/widget.h"

namespace ep {
namespace {

// Keeps one extent inside another: content larger than the view may not leave a gap at
// either edge; smaller content lines up with the view's low (or high) edge.
float Correction(float viewLo, float viewHi, float lo, float hi, bool alignHigh) {
  // For a view of 0 to 100, content from 10 to 50 moves by -10 to the low edge or by 50 to the
  // high edge. Content from 10 to 150 moves by -10, closing the gap.
  if (hi - lo <= viewHi - viewLo) return alignHigh ? viewHi - hi : viewLo - lo;
  if (lo > viewLo) return viewLo - lo;
  if (hi < viewHi) return viewHi - hi;
  return 0;
}

}  // namespace

ScrollView::ScrollView() {
  UiService::Register(*this);
}
ScrollView::~ScrollView() = default;

void ScrollView::OnCreate() {
  panel();
}

UiPanel& ScrollView::panel() {
  if (UiPanel* p = gameObject().GetComponent<UiPanel>()) return *p;
  return gameObject().AddComponent<UiPanel>();
}

void ScrollView::MoveRelative(Vec2 delta) {
  if (movement == Movement::Horizontal) delta.y = 0;
  if (movement == Movement::Vertical) delta.x = 0;
  const Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
}

Rect ScrollView::ContentBounds() const {
  const Transform* parent = transform().parent();
  // In the parent's space the bounds follow the panel's local position, so a correction can be
  // added straight to that position.
  const Mat4 toParent = glm::inverse(parent ? ui::CanvasMatrix(*parent) : Mat4(1));
  Vec2 lo(1e30f), hi(-1e30f);
  bool any = false;
  for (const Widget* w : gameObject().GetComponentsInChildren<Widget>()) {
    if (!w->enabled()) continue;
    const Mat4 m = toParent * w->CanvasMatrix();
    const Rect r = w->LocalRect();
    // All four corners are needed, because under rotation any of them can be the outermost.
    for (const Vec2 c : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y + r.height),
                         Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height)}) {
      const Vec2 p(m * Vec4(c, 0, 1));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      any = true;
    }
  }
  // With no enabled widget the empty rectangle makes RestrictWithinBounds stop, as the starting
  // limits would be nonsense.
  if (!any) return {};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ScrollView::RestrictWithinBounds(bool instant) {
  const UiPanel* p = gameObject().GetComponent<UiPanel>();
  if (!p || !p->clipping) return;
  const Rect content = ContentBounds();
  if (content.width <= 0 && content.height <= 0) return;
  const Vec2 half = p->clipSize * 0.5f;
  Vec2 offset(0);
  // Small content settles at the low x edge but the high y edge. The axis that may not move keeps
  // a zero offset.
  if (movement != Movement::Vertical)
    offset.x = Correction(p->clipCenter.x - half.x, p->clipCenter.x + half.x, content.x,
                          content.x + content.width, false);
  if (movement != Movement::Horizontal)
    offset.y = Correction(p->clipCenter.y - half.y, p->clipCenter.y + half.y, content.y,
                          content.y + content.height, true);
  // Returning here also leaves a spring already under way untouched.
  if (offset == Vec2(0)) return;
  const Vec3 target = transform().localPosition() + Vec3(offset, 0);
  if (instant)
    transform().SetLocalPosition(target);
  else
    SpringMove::Begin(gameObject(), target, restrictStrength);
}

}  // namespace ep
