/*
 * Turns queued pointer, touch and key events into one frame's input state. The Push methods only
 * queue; BeginFrame clears what lasted a single frame, then applies the events in the order they
 * came. Mouse events and fingers share one touch list and one primary pointer, so whichever
 * presses first holds the pointer until it is released.
 */
#include "platform/core/input_state.h"

#include <algorithm>

namespace ep {
namespace {
constexpr int kMouseFinger = -1;  // a held mouse button counts as this touch
}

void InputState::PushPointerDown(Vec2 p) {
  queue_.push_back({Event::Kind::Down, p});
}
void InputState::PushPointerMove(Vec2 p) {
  queue_.push_back({Event::Kind::Move, p});
}
void InputState::PushPointerUp(Vec2 p) {
  queue_.push_back({Event::Kind::Up, p});
}
void InputState::PushTouch(int finger, TouchPhase phase, Vec2 p) {
  queue_.push_back({Event::Kind::TouchEvent, p, finger, phase});
}
void InputState::PushKeyDown(Key key) {
  Event e{Event::Kind::KeyDown};
  e.key = key;
  queue_.push_back(e);
}

bool InputState::keyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void InputState::BeginFrame() {
  // Down and up last one frame, while pointerHeld_ carries over. A press and release queued
  // together leave both flags set and held false.
  pointerDown_ = pointerUp_ = false;
  pressTakenByUi_ = false;
  keysDown_.clear();
  // Last frame's ended touches go; the rest stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) {
    // Ended touches were kept through the last frame so that the game could see them end.
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  std::vector<Event> events = std::move(queue_);
  queue_.clear();
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::KeyDown:
        keysDown_.push_back(e.key);
        break;
      case Event::Kind::TouchEvent:
        ApplyFinger(e);
        break;
      default:
        ApplyMouseTouch(e);
        break;
    }
  }
}

void InputState::ApplyMouseTouch(const Event& e) {
  const Vec2 previous = pointerPosition_;
  pointerPosition_ = e.position;
  auto mouseTouch = std::find_if(touches_.begin(), touches_.end(),
                                 [](const Touch& t) { return t.fingerId == kMouseFinger; });
  switch (e.kind) {
    case Event::Kind::Down:
      // Also ignores the mouse while a finger holds the pointer.
      if (pointerHeld_) break;
      pointerDown_ = pointerHeld_ = true;
      if (mouseTouch == touches_.end())
        touches_.push_back({kMouseFinger, e.position, {0, 0}, TouchPhase::Began});
      break;
    case Event::Kind::Move:
      if (mouseTouch != touches_.end() && pointerHeld_) {
        // Adds up over the frame: moves from x 10 to 13 and then 18 give 3 + 5 = 8.
        mouseTouch->deltaPosition += e.position - previous;
        mouseTouch->position = e.position;
        // A touch that starts and moves in one frame stays Began, or the game would never see its
        // start.
        if (mouseTouch->phase != TouchPhase::Began) mouseTouch->phase = TouchPhase::Moved;
      }
      break;
    case Event::Kind::Up:
      if (!pointerHeld_) break;
      pointerHeld_ = false;
      pointerUp_ = true;
      if (mouseTouch != touches_.end()) {
        mouseTouch->position = e.position;
        mouseTouch->phase = TouchPhase::Ended;
      }
      break;
    default:
      break;
  }
}

void InputState::ApplyFinger(const Event& e) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == e.finger; });
  if (e.phase == TouchPhase::Began) {
    if (it == touches_.end()) touches_.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began});
    // Later fingers are still listed as touches but do not move the pointer.
    if (primaryFinger_ < 0 && !pointerHeld_) {
      primaryFinger_ = e.finger;
      pointerDown_ = pointerHeld_ = true;
      pointerPosition_ = e.position;
    }
    return;
  }
  // Moves and ends of a finger that never began are dropped.
  if (it == touches_.end()) return;
  it->deltaPosition += e.position - it->position;
  it->position = e.position;
  if (e.phase == TouchPhase::Moved) {
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
  } else {
    it->phase = e.phase;
  }
  if (e.finger == primaryFinger_) {
    pointerPosition_ = e.position;
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
      pointerHeld_ = false;
      pointerUp_ = true;
      // A finger still down does not take over; the pointer waits for the next Began.
      primaryFinger_ = -1;
    }
  }
}

}  // namespace ep
