// A batch made in order on one worker: each value is handed over once it is made, a taker
// waits for the one it asks for, and a worker that fails or is stopped leaves the rest to
// the taker instead of hanging it.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/core/background_series.h"

namespace {

struct Made {
  size_t index = 0;
  std::thread::id by;
};

TEST(BackgroundSeries, EveryValueIsMadeOnceOnOneWorkerAndTakenInAnyOrder) {
  std::atomic<int> calls{0};
  ep::BackgroundSeries<Made> series("test");
  series.Start(5, [&](size_t i) {
    ++calls;
    return Made{i, std::this_thread::get_id()};
  });
  ASSERT_TRUE(series.started());
  std::set<std::thread::id> workers;
  for (size_t i : {3u, 0u, 4u, 1u, 2u}) {
    const std::optional<Made> made = series.Take(i);
    ASSERT_TRUE(made) << i;
    EXPECT_EQ(made->index, i);
    workers.insert(made->by);
  }
  EXPECT_EQ(calls, 5);
  ASSERT_EQ(workers.size(), 1u) << "one worker for the whole batch";
  EXPECT_NE(*workers.begin(), std::this_thread::get_id());
  // Each value is handed over once; out of range is nothing.
  EXPECT_FALSE(series.Take(3));
  EXPECT_FALSE(series.Take(5));
}

// A value the worker has not reached is not ready; taking it waits for exactly it, while
// the ones after it are still to come.
TEST(BackgroundSeries, TakingWaitsForTheWorkerToReachTheValue) {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  ep::BackgroundSeries<Made> series("test");
  series.Start(3, [&](size_t i) {
    if (i == 1) opened.wait();
    if (i == 2) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return Made{i, std::this_thread::get_id()};
  });
  ASSERT_TRUE(series.Take(0));
  EXPECT_FALSE(series.ready(1)) << "held at the gate";
  auto taker = std::async(std::launch::async, [&] { return series.Take(1); });
  EXPECT_EQ(taker.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  gate.set_value();
  const std::optional<Made> one = taker.get();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->index, 1u);
  EXPECT_FALSE(series.ready(2)) << "the value after it is still being made";
  EXPECT_EQ(series.Take(2)->index, 2u);
}

// A worker that throws part-way has made what came before; the rest, and a taker already
// waiting for one of them, get nothing (and make it themselves) instead of waiting forever.
TEST(BackgroundSeries, AFailedWorkerLeavesTheRestToTheTaker) {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  ep::BackgroundSeries<Made> series("test");
  series.Start(4, [&](size_t i) {
    if (i == 2) {
      opened.wait();
      throw std::runtime_error("out of memory");
    }
    return Made{i, std::this_thread::get_id()};
  });
  auto waiting = std::async(std::launch::async, [&] { return series.Take(3); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  gate.set_value();
  EXPECT_FALSE(waiting.get());
  EXPECT_TRUE(series.ready(2)) << "taking would not wait";
  EXPECT_FALSE(series.Take(2));
  EXPECT_EQ(series.Take(1)->index, 1u);
  EXPECT_EQ(series.Take(0)->index, 0u);
}

TEST(BackgroundSeries, NothingStartedHandsOverNothing) {
  ep::BackgroundSeries<Made> series("test");
  EXPECT_FALSE(series.started());
  EXPECT_FALSE(series.Take(0)) << "no wait for a worker that never ran";
}

// Ending the series (a quit while the menu is still making the rooms' assets) stops the
// worker after the value it is on, rather than making the whole batch first.
TEST(BackgroundSeries, DestroyingStopsTheWorkerAfterItsCurrentValue) {
  std::atomic<int> calls{0};
  std::promise<void> first;
  {
    ep::BackgroundSeries<Made> series("test");
    series.Start(100, [&](size_t i) {
      if (++calls == 1) first.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return Made{i, std::this_thread::get_id()};
    });
    first.get_future().wait();
  }
  EXPECT_GE(calls, 1);
  EXPECT_LT(calls, 10);
}

}  // namespace
