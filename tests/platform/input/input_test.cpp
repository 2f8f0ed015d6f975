/*
 * Feeds made-up pointer, touch and key events into an engine and reads them back through the
 * ep::input functions. A pushed event is looked at after the next Step, so pushes come first, then
 * one Step, then the checks. States such as down, up and Ended last a single frame, which is why
 * the tests step again to see them go.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"

TEST(Input, HeldMouseButtonIsOneTouchThroughItsPhases) {
  ep::Engine engine;
  auto& in = engine.input();
  in.PushPointerDown({10, 20});
  engine.Step();
  EXPECT_TRUE(ep::input::PointerDown());
  EXPECT_TRUE(ep::input::PointerHeld());
  ASSERT_EQ(ep::input::TouchCount(), 1);
  EXPECT_EQ(ep::input::GetTouch(0).phase, ep::TouchPhase::Began);

  // The delta is counted from the press at (10, 20): 15 - 10 = 5 and 26 - 20 = 6.
  in.PushPointerMove({15, 26});
  engine.Step();
  EXPECT_FALSE(ep::input::PointerDown());
  EXPECT_EQ(ep::input::GetTouch(0).phase, ep::TouchPhase::Moved);
  EXPECT_EQ(ep::input::GetTouch(0).deltaPosition, ep::Vec2(5, 6));

  // With no event pushed, the touch stays listed but turns Stationary.
  engine.Step();
  EXPECT_EQ(ep::input::GetTouch(0).phase, ep::TouchPhase::Stationary);

  in.PushPointerUp({15, 26});
  engine.Step();
  EXPECT_TRUE(ep::input::PointerUp());
  EXPECT_FALSE(ep::input::PointerHeld());
  EXPECT_EQ(ep::input::GetTouch(0).phase, ep::TouchPhase::Ended);
  // The ended touch was still listed in its release frame; it takes one more frame to leave the
  // list.
  engine.Step();
  EXPECT_EQ(ep::input::TouchCount(), 0);
  EXPECT_FALSE(ep::input::PointerUp());
}

TEST(Input, FirstFingerDrivesThePrimaryPointer) {
  ep::Engine engine;
  auto& in = engine.input();
  in.PushTouch(7, ep::TouchPhase::Began, {100, 100});
  in.PushTouch(8, ep::TouchPhase::Began, {300, 300});
  engine.Step();
  EXPECT_TRUE(ep::input::PointerDown());
  EXPECT_EQ(ep::input::PointerPosition(), ep::Vec2(100, 100));
  EXPECT_EQ(ep::input::TouchCount(), 2);
  in.PushTouch(8, ep::TouchPhase::Ended, {300, 300});
  engine.Step();
  EXPECT_TRUE(ep::input::PointerHeld()) << "the second finger lifting leaves the pointer held";
  in.PushTouch(7, ep::TouchPhase::Ended, {110, 90});
  engine.Step();
  EXPECT_TRUE(ep::input::PointerUp());
  EXPECT_EQ(ep::input::PointerPosition(), ep::Vec2(110, 90));
}

TEST(Input, BackKeyIsDownForOneFrame) {
  ep::Engine engine;
  engine.input().PushKeyDown(ep::Key::Escape);
  engine.Step();
  EXPECT_TRUE(ep::input::BackKeyDown());
  engine.Step();
  EXPECT_FALSE(ep::input::BackKeyDown());
}
