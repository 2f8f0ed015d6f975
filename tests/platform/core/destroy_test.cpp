/*
 * Checks what ep::Destroy removes and when: an object goes with its children, a component goes
 * alone, and handles read as empty once the frame has ended. The tests destroy something, step the
 * engine, then look at handles, name lookups, counters or a journal of lifecycle events.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/sequence_runner.h"
#include "platform/core/time.h"
#include "support/recorder.h"

using eptest::Journal;
using eptest::Recorder;

TEST(Destroy, IsDeferredToTheFrameEndAndEmptiesHandles) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  auto& o = ep::CreateObject("doomed");
  auto& child = ep::CreateObject("kid", &o.transform());
  auto& r = child.AddComponent<Recorder>(j, "kid");
  ep::ObjectRef ref(o), childRef(child);
  ep::Ref<Recorder> compRef(r);
  engine.Step();
  // Drops the create, enable and start entries so the last comparison sees only the teardown.
  j.clear();

  ep::Destroy(o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(ep::FindObject("doomed"), nullptr) << "a doomed object is not found";
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(compRef.get(), nullptr);
  EXPECT_EQ(j, (Journal{"kid.disable", "kid.destroy"}));
}

TEST(Destroy, AfterADelayInScaledSeconds) {
  ep::Engine engine;
  ep::ObjectRef ref(ep::CreateObject("poof"));
  ep::Destroy(*ref.get(), 0.5f);
  int frames = 0;
  // The limit of 100 ends the loop with a failed count if the handle never empties.
  while (ref && frames < 100) {
    engine.Step();
    ++frames;
  }
  // 0.5 s at 60 frames a second.
  EXPECT_EQ(frames, 30);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  auto& o = ep::CreateObject("o");
  auto& r = o.AddComponent<Recorder>(j, "r");
  ep::Destroy(r);
  engine.Step();
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(ep::FindObject("o"), nullptr);
}

TEST(Destroy, DelayedCallsAndSequencesOfADestroyedComponentNeverRun) {
  ep::Engine engine;
  int calls = 0, steps = 0;
  struct Owner : ep::Component {};
  auto& o = ep::CreateObject("o");
  auto& c = o.AddComponent<Owner>();
  c.Invoke("Later", 0.1f, [&] { ++calls; });
  // The counter is passed as a parameter because parameters are copied into the coroutine's frame.
  // A capture would live in the temporary lambda, which is gone after this statement while the
  // sequence still resumes.
  c.StartSequence("Loop", [](int* n) -> ep::Sequence {
    for (;;) {
      ++*n;
      co_await ep::NextFrame{};
    }
  }(&steps));
  ep::Destroy(o);
  // 20 frames are about 0.33 s, well past the 0.1 s delay of the call.
  engine.StepFrames(20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(steps, 2) << "ran when started and in the frame the destroy was asked, never after";
  EXPECT_EQ(engine.sequences().size(), 0u);
}

TEST(Handles, ReusedSlotDoesNotRevive) {
  ep::Engine engine;
  ep::ObjectRef old(ep::CreateObject("a"));
  ep::Destroy(*old.get());
  engine.Step();
  auto& fresh = ep::CreateObject("b");
  EXPECT_FALSE(old);
  // The new object may take the place the old one left, and the old handle must not resolve to it.
  EXPECT_NE(old.get(), &fresh);
}
