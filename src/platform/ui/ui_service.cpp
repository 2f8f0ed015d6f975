/*
 * Lists the registered widgets, tweens, springs and scroll views and drives them through the
 * input, animation and draw steps. AfterInput hit-tests the pointer once and passes the result
 * through the start, follow and end of a press and then the hover, with press_ and hovered_
 * carrying state from step to step. Handlers and callbacks can create or destroy components during
 * these passes, so the lists hold Refs that are pruned outside the loops, and the loops go by
 * index.
 */
#include "platform/ui/ui_service.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/probes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring_move.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_input_handler.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace ep {
namespace {

using Rank = std::tuple<int, int, size_t>;  // panel depth, depth, creation

// A component with no panel above it ranks at panel depth 0, so widgets of a panel with negative
// depth are drawn beneath it.
int PanelDepth(const Component& c) {
  const UiPanel* p = c.gameObject().GetComponentInParent<UiPanel>();
  return p ? p->depth : 0;
}

template <typename F>
void ForHandlers(Widget& widget, F&& call) {
  // Collected before the first call, since a handler may add, remove or disable others; each one
  // is tested again just before its turn.
  std::vector<Ref<UiInputHandler>> handlers;
  for (UiInputHandler* h : widget.gameObject().GetComponents<UiInputHandler>())
    handlers.emplace_back(h);
  for (const Ref<UiInputHandler>& h : handlers)
    if (h && h->isActiveAndEnabled()) call(*h);
}

template <typename T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

UiService::UiService() {
  Probes& probes = Engine::Get().probes();
  probes.screenPoint.push_back([](GameObject& o) -> std::optional<Vec2> {
    if (const Widget* w = o.GetComponent<Widget>()) return w->ScreenCenter();
    return std::nullopt;
  });
  probes.text.push_back([](GameObject& o) -> std::optional<std::string> {
    if (const LabelWidget* l = o.GetComponent<LabelWidget>()) return l->text;
    return std::nullopt;
  });
  // Skips the hit test, so a covered or clipped object can be clicked this way too.
  probes.click.push_back([](GameObject& o) { return ui::Click(o); });
}

// The place in widgets_ is the creation part of a Rank, so new widgets go at the end and the order
// must be kept. Without an engine the widget is not listed, and so is neither drawn nor hit.
void UiService::Register(Widget& w) {
  if (Engine* e = Engine::TryGet()) e->Service<UiService>().widgets_.emplace_back(w);
}
void UiService::Register(Tween& t) {
  if (Engine* e = Engine::TryGet()) e->Service<UiService>().tweens_.emplace_back(t);
}
void UiService::Register(SpringMove& s) {
  if (Engine* e = Engine::TryGet()) e->Service<UiService>().springs_.emplace_back(s);
}
void UiService::Register(ScrollView& s) {
  if (Engine* e = Engine::TryGet()) e->Service<UiService>().scrolls_.emplace_back(s);
}

UiService::Hit UiService::HitTest(Vec2 screen) {
  Hit best;
  Rank bestRank{INT_MIN, INT_MIN, 0};
  bool found = false;
  for (size_t i = 0; i < widgets_.size(); ++i) {
    Widget* w = widgets_[i].get();
    if (!w || !w->isActiveAndEnabled() || !w->receivesInput()) continue;
    if (!w->ContainsScreenPoint(screen) || !w->PointInsideClips(screen)) continue;
    const Rank rank{PanelDepth(*w), w->depth, i};
    // Draw paints in rising rank, so the greatest rank is the one seen on top; at equal depths the
    // later widget wins.
    if (!found || rank > bestRank) {
      best = {w, nullptr};
      bestRank = rank;
      found = true;
    }
  }
  // The empty part of a scroll view's viewport takes the press below its own widgets.
  const Vec2 canvasPoint = ui::ScreenToCanvas(screen);
  for (size_t i = 0; i < scrolls_.size(); ++i) {
    ScrollView* s = scrolls_[i].get();
    if (!s || !s->isActiveAndEnabled() || !s->draggable) continue;
    const UiPanel* p = s->gameObject().GetComponent<UiPanel>();
    const auto clip = p ? p->CanvasClip() : std::nullopt;
    // Without a clipping panel on its own object, a scroll view has no viewport to press.
    if (!clip || !clip->Contains(canvasPoint)) continue;
    // INT_MIN sets the viewport below the widgets of its own panel depth but above lower panels:
    // {3, INT_MIN, i} loses to {3, -5, j} and beats {2, 100, j}.
    const Rank rank{p->depth, INT_MIN, i};
    if (!found || rank > bestRank) {
      best = {nullptr, s};
      bestRank = rank;
      found = true;
    }
  }
  return best;
}

Widget* UiService::WidgetAt(Vec2 screen) {
  return HitTest(screen).widget;
}

void UiService::AfterInput() {
  InputState& in = Engine::Get().input();
  const Vec2 p = in.pointerPosition();
  Hit hit = HitTest(p);
  in.SetPointerOverUi(hit.any());
  if (in.pointerDown()) BeginPress(hit, p);
  // Tested after BeginPress, so a tap that goes down and up within one step still runs through
  // every stage. The step that ends the press is marked as taken too.
  if (press_.active) {
    in.SetPressTakenByUi(true);
    FollowPress(hit, p);
    if (in.pointerUp() || !in.pointerHeld()) EndPress(hit);
  }
  UpdateHover(hit);
}

void UiService::BeginPress(const Hit& hit, Vec2 screen) {
  press_ = {};
  if (!hit.any()) return;
  press_.active = true;
  press_.start = press_.last = ui::ScreenToCanvas(screen);
  press_.scroll = hit.scroll;
  if (hit.widget) {
    press_.widget = hit.widget;
    press_.over = true;
    // A press on a widget inside a scroll view can still become a drag, so both are remembered
    // until FollowPress decides.
    if (ScrollView* s = hit.widget->gameObject().GetComponentInParent<ScrollView>();
        s && s->isActiveAndEnabled() && s->draggable)
      press_.scroll = s;
  }
  // Stops a page slide that is still running, which would otherwise keep pulling the view while
  // the pointer drags it.
  if (ScrollView* s = press_.scroll.get())
    if (SpringMove* spring = s->gameObject().GetComponent<SpringMove>()) spring->SetEnabled(false);
  // UpdateHover does nothing during a press, so the previous widget's hover has to end here.
  if (hovered_.get() != hit.widget) {
    if (Widget* old = hovered_.get())
      ForHandlers(*old, [](UiInputHandler& h) { h.OnWidgetHover(false); });
    hovered_ = hit.widget;
  }
  if (Widget* w = press_.widget.get())
    ForHandlers(*w, [](UiInputHandler& h) { h.OnWidgetPress(true); });
}

void UiService::FollowPress(const Hit& hit, Vec2 screen) {
  const Vec2 now = ui::ScreenToCanvas(screen);
  ScrollView* scroll = press_.scroll.get();
  // Measured from where the press began, so slow movement adds up. With a threshold of 10, a move
  // of (6, 8) has length 10 and is not yet a drag; (6, 9) is.
  if (scroll && !press_.dragging && glm::length(now - press_.start) > scroll->dragThreshold) {
    press_.dragging = true;
    if (Widget* w = press_.widget.get()) {
      // The widget is let go as the drag starts; EndPress then leaves it alone, so a drag does not
      // end in a click.
      ForHandlers(*w, [](UiInputHandler& h) { h.OnWidgetPress(false); });
      ForHandlers(*w, [](UiInputHandler& h) { h.OnWidgetHover(false); });
    }
    press_.over = false;
  }
  if (scroll && press_.dragging) {
    const Transform* parent = scroll->transform().parent();
    // The movement is a direction, so its w is 0 and the parent's position drops out. Under a
    // parent scaled by 2, 10 canvas pixels become 5 units.
    const Mat4 toParent = glm::inverse(parent ? ui::CanvasMatrix(*parent) : Mat4(1));
    scroll->MoveRelative(Vec2(toParent * Vec4(now - press_.last, 0, 0)));
  }
  press_.last = now;
  Widget* w = press_.widget.get();
  // Handlers hear only changes: once when the pointer slides off the pressed widget, once when it
  // comes back.
  if (w && !press_.dragging && (hit.widget == w) != press_.over) {
    press_.over = hit.widget == w;
    const bool over = press_.over;
    ForHandlers(*w, [over](UiInputHandler& h) { h.OnWidgetHover(over); });
  }
}

void UiService::EndPress(const Hit& hit) {
  Widget* w = press_.widget.get();
  if (w && !press_.dragging) {
    ForHandlers(*w, [](UiInputHandler& h) { h.OnWidgetPress(false); });
    // The click follows the release call and needs the pointer still on the same widget. The
    // enabled state is read after the release handlers, which may have switched it off.
    if (hit.widget == w && w->isActiveAndEnabled()) ui::Click(w->gameObject());
  }
  if (ScrollView* s = press_.scroll.get(); s && press_.dragging && s->restrictWithinBounds)
    s->RestrictWithinBounds();
  // Still over the widget: the hover stays, and the UpdateHover that follows does not announce it
  // again. After a drag it is empty, so the widget now under the pointer gets a fresh hover call.
  hovered_ = press_.over ? press_.widget : Ref<Widget>();
  press_ = {};
}

void UiService::UpdateHover(const Hit& hit) {
  if (press_.active || hovered_.get() == hit.widget) return;
  if (Widget* old = hovered_.get())
    ForHandlers(*old, [](UiInputHandler& h) { h.OnWidgetHover(false); });
  hovered_ = hit.widget;
  if (hit.widget) ForHandlers(*hit.widget, [](UiInputHandler& h) { h.OnWidgetHover(true); });
}

void UiService::Animate() {
  const float real = Time::unscaledDeltaTime(), scaled = Time::deltaTime();
  // Tweens and springs made during this pass start at the next step.
  const size_t tweens = tweens_.size();
  for (size_t i = 0; i < tweens; ++i)
    if (Tween* t = tweens_[i].get(); t && t->isActiveAndEnabled()) t->Advance(real, scaled);
  const size_t springs = springs_.size();
  for (size_t i = 0; i < springs; ++i)
    if (SpringMove* s = springs_[i].get(); s && s->isActiveAndEnabled()) s->Advance(real, scaled);
  // Pruned after both passes, because erasing would shift the indices the loops count on.
  Prune(tweens_);
  Prune(springs_);
  Prune(scrolls_);
}

void UiService::Draw() {
  // Lets the loop below use each pointer without a null test. Erasing keeps the order of the rest,
  // so creation order holds.
  Prune(widgets_);
  struct Item {
    Rank rank;
    const Widget* widget;
  };
  std::vector<Item> items;
  items.reserve(widgets_.size());
  for (size_t i = 0; i < widgets_.size(); ++i) {
    const Widget* w = widgets_[i].get();
    if (!w->isActiveAndEnabled()) continue;
    items.push_back({{PanelDepth(*w), w->depth, i}, w});
  }
  // The index makes each rank unique, so widgets of equal depth keep the same order from one draw
  // to the next.
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return a.rank < b.rank; });
  const float scale = ui::CanvasScale();
  for (const Item& item : items) {
    const Widget& w = *item.widget;
    const float alpha = w.FinalAlpha();
    if (alpha <= 0.001f || !w.VisibleThroughClips()) continue;
    WidgetPaint paint;
    paint.canvas = w.CanvasMatrix();
    // The first two columns are the local axes in canvas space: their lengths give the scale and
    // the x axis's angle the rotation. An x axis of (0, 2) means scale 2 turned by 90 degrees.
    const Vec2 xAxis(paint.canvas[0]), yAxis(paint.canvas[1]);
    paint.screenCenter =
        ui::CanvasToScreen(Vec2(paint.canvas * Vec4(w.LocalRect().center(), 0, 1)));
    paint.screenSize = Vec2(w.size.x * glm::length(xAxis), w.size.y * glm::length(yAxis)) * scale;
    if (paint.screenSize.x <= 0 || paint.screenSize.y <= 0) continue;
    paint.rotation = glm::degrees(std::atan2(xAxis.y, xAxis.x));
    // FinalAlpha already contains the widget's own alpha, so only the tint's alpha is multiplied
    // in here.
    paint.color = {w.color.r * w.stateTint.r, w.color.g * w.stateTint.g, w.color.b * w.stateTint.b,
                   alpha * w.stateTint.a};
    w.Draw(paint);
  }
}

}  // namespace ep
