// The UI service: in the input phase it finds the topmost widget under the pointer that
// takes input, runs presses, hovers, clicks and scroll-view drags, and marks a press that
// landed on the UI so it does not reach the scene; in the animation step it runs the
// tweens and spring moves; in the draw phase it draws the widgets through the canvas in
// order of (panel depth, depth, creation). Answers the scenario probes for a widget's
// screen point, a label's text and a button's click.
#pragma once

#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace ep {

class Widget;
class Tween;
class SpringMove;
class ScrollView;

class UiService : public EngineService {
 public:
  static constexpr int kOrder = 10;

  UiService();
  int order() const override { return kOrder; }
  void AfterInput() override;
  void Animate() override;
  void Draw() override;

  // Called by the components' constructors.
  static void Register(Widget& widget);
  static void Register(Tween& tween);
  static void Register(SpringMove& spring);
  static void Register(ScrollView& scroll);

  // The topmost widget that takes input at a screen point; null if none.
  Widget* WidgetAt(Vec2 screen);

 private:
  struct Hit {
    Widget* widget = nullptr;
    ScrollView* scroll = nullptr;  // an empty part of a scroll view's viewport
    bool any() const { return widget || scroll; }
  };
  struct Press {
    bool active = false;
    Ref<Widget> widget;
    Ref<ScrollView> scroll;
    Vec2 start{0}, last{0};  // canvas pixels
    bool dragging = false;
    bool over = false;  // the pointer is over the pressed widget
  };

  Hit HitTest(Vec2 screen);
  void BeginPress(const Hit& hit, Vec2 screen);
  void FollowPress(const Hit& hit, Vec2 screen);
  void EndPress(const Hit& hit);
  void UpdateHover(const Hit& hit);

  std::vector<Ref<Widget>> widgets_;
  std::vector<Ref<Tween>> tweens_;
  std::vector<Ref<SpringMove>> springs_;
  std::vector<Ref<ScrollView>> scrolls_;
  Press press_;
  Ref<Widget> hovered_;
};

}  // namespace ep
