/*
 * Runs coroutines on a component and checks when they resume and what stops them. Starting one
 * runs it up to its first wait; after that, stepping the engine resumes it when the wait is over.
 * Host's coroutines write to a log as they go, so the log's content and order show which parts
 * ran. The frame counts rest on a fixed step of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/sequence_runner.h"
#include "platform/core/time.h"

namespace {

struct Host : ep::Component {
  std::vector<std::string> log;
  // With "f" and 3 the log gets f0, f1, f2 and then fend, one frame after f2. The tag is taken by
  // value because the coroutine lives on after the call that made it.
  ep::Sequence Frames(std::string tag, int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back(tag + std::to_string(i));
      co_await ep::NextFrame{};
    }
    log.push_back(tag + "end");
  }
  ep::Sequence Seconds(float s) {
    log.push_back("before");
    co_await ep::WaitSeconds{s};
    log.push_back("after");
  }
  ep::Sequence Outer() {
    log.push_back("outer");
    co_await Frames("in", 2);
    log.push_back("outer-done");
  }
};

}  // namespace

TEST(Sequences, RunAtOnceToTheFirstWaitThenOnceAFrame) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  h.StartSequence("F", h.Frames("f", 3));
  EXPECT_EQ(h.log, (std::vector<std::string>{"f0"}));
  engine.Step();
  EXPECT_EQ(h.log.back(), "f1");
  // The first of these frames logs f2, the second fend.
  engine.StepFrames(2);
  EXPECT_EQ(h.log.back(), "fend");
  EXPECT_FALSE(h.IsSequenceRunning("F"));
}

TEST(Sequences, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  h.StartSequence(h.Seconds(0.5f));
  int frames = 0;
  while (h.log.back() != "after" && frames < 100) {
    engine.Step();
    ++frames;
  }
  // Half a second at 60 frames a second; one frame more or less would mean the wait is rounded
  // wrongly.
  EXPECT_EQ(frames, 30);
}

TEST(Sequences, WaitRealSecondsIgnoresTimeScale) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  bool done = false;
  ep::Time::SetTimeScale(0);
  // The flag is a parameter and not a capture: parameters are kept with the coroutine, while the
  // captures of this temporary lambda would be gone before it resumes.
  h.StartSequence([](bool* d) -> ep::Sequence {
    co_await ep::WaitRealSeconds{0.25f};
    *d = true;
  }(&done));
  // A quarter of a second is 15 frames, so 14 are too few and 16 are enough even with rounding.
  engine.StepFrames(14);
  EXPECT_FALSE(done);
  engine.StepFrames(2);
  EXPECT_TRUE(done);
  // The scale is set through a static call, so it is put back for the tests that follow.
  ep::Time::SetTimeScale(1);
}

TEST(Sequences, StopByNameStopsOnlyThoseStartedByThatName) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  h.StartSequence("CheckWhenToStop", h.Frames("a", 100));
  h.StartSequence("CheckWhenToStop", h.Frames("b", 100));
  auto byHandle = h.StartSequence(h.Frames("c", 100));
  h.StartSequence("Other", h.Frames("d", 100));
  // Stops both a and b, as one name may cover several sequences. The sequence started without a
  // name is reached only by its handle.
  h.StopSequence("CheckWhenToStop");
  h.log.clear();
  engine.Step();
  EXPECT_EQ(h.log, (std::vector<std::string>{"c1", "d1"}));
  h.StopSequence(byHandle);
  h.StopSequence(byHandle);  // stopping twice does nothing
  h.log.clear();
  engine.Step();
  EXPECT_EQ(h.log, (std::vector<std::string>{"d2"}));
}

TEST(Sequences, DeactivatingTheOwnerStopsThemForGood) {
  ep::Engine engine;
  auto& o = ep::CreateObject("h");
  auto& h = o.AddComponent<Host>();
  h.StartSequence("F", h.Frames("f", 100));
  engine.Step();
  o.SetActive(false);
  o.SetActive(true);
  // Activating the object again must not revive what was stopped, so the log may not grow from
  // here on.
  const size_t before = h.log.size();
  engine.StepFrames(3);
  EXPECT_EQ(h.log.size(), before);
  EXPECT_FALSE(h.StartSequence("G", h.Frames("g", 1)) == ep::SequenceHandle{});
}

TEST(Sequences, InactiveObjectCannotStartOne) {
  ep::Engine engine;
  auto& o = ep::CreateObject("h");
  auto& h = o.AddComponent<Host>();
  o.SetActive(false);
  EXPECT_FALSE(h.StartSequence(h.Frames("f", 3)));
  // Not even f0 is logged: calling the coroutine runs nothing until it is started.
  EXPECT_TRUE(h.log.empty());
}

TEST(Sequences, NestedSequenceRunsToItsEndThenTheOuterGoesOn) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  h.StartSequence("O", h.Outer());
  engine.StepFrames(3);
  EXPECT_EQ(h.log, (std::vector<std::string>{"outer", "in0", "in1", "inend", "outer-done"}));
}

TEST(Sequences, ASequenceMayStopItself) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  int after = 0;
  h.StartSequence("Self", [](Host* self, int* a) -> ep::Sequence {
    co_await ep::NextFrame{};
    self->StopSequence("Self");
    ++*a;  // the stop takes effect at the next wait
    co_await ep::NextFrame{};
    ++*a;
  }(&h, &after));
  engine.StepFrames(4);
  // The first increment still runs because stopping does not cut into running code; the second
  // lies behind the wait and is never reached.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine.sequences().size(), 0u);
}
