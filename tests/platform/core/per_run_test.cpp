// Per-run values start from their defaults whenever an engine starts.
#include "platform/core/per_run.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"

namespace {

// These values are static, so they outlive each engine and are shared by both tests; what one run
// leaves behind must not reach the next.
struct Flags {
  static inline ep::PerRun<bool> shown{false};
  static inline ep::PerRun<int> count{3};
  static inline ep::PerRun<std::string> level{"MainScene"};
};

TEST(PerRun, ReadsAndWritesLikeThePlainValue) {
  ep::Engine engine;
  Flags::shown = true;
  Flags::count += 2;
  ++Flags::count;
  Flags::level = "Gym";
  EXPECT_TRUE(Flags::shown);
  // The default 3, plus 2, plus 1.
  EXPECT_EQ(Flags::count, 6);
  EXPECT_EQ(Flags::level, "Gym");
  EXPECT_FALSE(Flags::level->empty());
}

TEST(PerRun, EveryEngineStartsFromTheDefaults) {
  {
    // The inner block ends this engine before the second one is built, leaving changed values
    // behind for it to reset.
    ep::Engine first;
    Flags::shown = true;
    Flags::count = 40;
    Flags::level = "BathRoom";
  }
  ep::Engine second;
  EXPECT_FALSE(Flags::shown);
  EXPECT_EQ(Flags::count, 3);
  EXPECT_EQ(Flags::level, "MainScene");
}

}  // namespace
