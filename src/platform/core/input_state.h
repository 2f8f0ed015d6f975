// Pointer, touches and keys as the frame loop sees them. Backends and the scenario runner
// push events; the engine turns them into this frame's state once per frame.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace ep {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};  // pixels, origin bottom-left
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Space, Return, Other };

class InputState {
 public:
  // Event feed (positions in pixels, origin bottom-left).
  void PushPointerDown(Vec2 position);
  void PushPointerMove(Vec2 position);
  void PushPointerUp(Vec2 position);
  // A real touch screen's fingers; fingerId >= 0. The primary pointer follows the first.
  void PushTouch(int fingerId, TouchPhase phase, Vec2 position);
  void PushKeyDown(Key key);

  // Turns the queued events into this frame's state.
  void BeginFrame();

  bool pointerDown() const { return pointerDown_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerUp() const { return pointerUp_; }
  Vec2 pointerPosition() const { return pointerPosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool keyDown(Key key) const;

  // Set by the UI during the frame's input phase: the press went to a widget.
  void SetPressTakenByUi(bool taken) { pressTakenByUi_ = taken; }
  bool pressTakenByUi() const { return pressTakenByUi_; }
  // The pointer is over a widget this frame.
  void SetPointerOverUi(bool over) { pointerOverUi_ = over; }
  bool pointerOverUi() const { return pointerOverUi_; }

 private:
  struct Event {
    enum class Kind { Down, Move, Up, TouchEvent, KeyDown } kind;
    Vec2 position{0, 0};
    int finger = -1;
    TouchPhase phase = TouchPhase::Began;
    Key key = Key::Other;
  };
  void ApplyMouseTouch(const Event& e);
  void ApplyFinger(const Event& e);

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  std::vector<Key> keysDown_;
  Vec2 pointerPosition_{0, 0};
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  bool pressTakenByUi_ = false;
  bool pointerOverUi_ = false;
  int primaryFinger_ = -1;  // the finger that drives the primary pointer
};

}  // namespace ep
