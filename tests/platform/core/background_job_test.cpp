/*
 * Hands a value-making callable to a worker with Start, then collects the result with Take, whose
 * own callable is a fallback run on the taking thread. The tests tell the two sources apart by the
 * number made, such as 42 from the worker and 7 from the fallback, and where it matters by the
 * thread id stored beside it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/core/background_job.h"

namespace {

struct Made {
  int value = 0;
  std::thread::id by;
};

Made MadeHere(int value) {
  return {value, std::this_thread::get_id()};
}

TEST(BackgroundJob, TakesTheWorkersValueMadeOnAnotherThread) {
  ep::BackgroundJob<Made> job("test");
  job.Start([] { return MadeHere(42); });
  EXPECT_TRUE(job.pending());
  int fallbacks = 0;
  const Made made = job.Take([&] {
    ++fallbacks;
    return MadeHere(7);
  });
  EXPECT_EQ(made.value, 42);
  EXPECT_NE(made.by, std::this_thread::get_id());
  EXPECT_EQ(fallbacks, 0);
  EXPECT_FALSE(job.pending()) << "handed over once";
}

// Taking a job whose worker is still busy waits for it rather than making a second copy.
TEST(BackgroundJob, TakingWaitsForABusyWorker) {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  ep::BackgroundJob<Made> job("test");
  job.Start([opened] {
    // Holds the worker until the gate opens, about 20 ms after the opener starts, so Take normally
    // arrives while no value exists yet.
    opened.wait();
    return MadeHere(42);
  });
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.set_value();
  });
  int fallbacks = 0;
  const Made made = job.Take([&] {
    ++fallbacks;
    return MadeHere(7);
  });
  opener.join();
  EXPECT_EQ(made.value, 42);
  EXPECT_EQ(fallbacks, 0);
}

TEST(BackgroundJob, MakesTheValueHereWhenNoWorkerRanOrItFailed) {
  struct Case {
    const char* what;
    bool start;
  };
  for (const Case c : {Case{"never started", false}, Case{"worker threw", true}}) {
    ep::BackgroundJob<Made> job("test");
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    if (c.start) job.Start([]() -> Made { throw std::runtime_error("out of paint"); });
    const Made made = job.Take([] { return MadeHere(7); });
    EXPECT_EQ(made.value, 7) << c.what;
    EXPECT_EQ(made.by, std::this_thread::get_id()) << c.what;
    EXPECT_FALSE(job.pending()) << c.what;
  }
}

TEST(BackgroundJob, StartingTwiceKeepsTheFirstJob) {
  ep::BackgroundJob<int> job("test");
  job.Start([] { return 1; });
  job.Start([] { return 2; });
  // A 2 would mean the second Start replaced the first, a 3 that the fallback ran.
  EXPECT_EQ(job.Take([] { return 3; }), 1);
}

}  // namespace
