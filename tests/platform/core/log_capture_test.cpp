// A log capture read while other threads log, as a scenario's `expect log` reads while the
// start's workers report on the asset cache: every read sees whole lines in the order they
// were logged, and nothing is lost. Under ThreadSanitizer (tools/build.sh tsan) an unlocked
// read is reported as a race.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace {

constexpr int kLines = 3000;

std::string WorkerLine(int i) {
  return "worker line " + std::to_string(i);
}

class LogCapture : public ::testing::Test {
 protected:
  void SetUp() override { ep::logging::SetStderrEnabled(false); }
  void TearDown() override { ep::logging::SetStderrEnabled(true); }
};

TEST_F(LogCapture, ReadingWhileAWorkerLogsSeesWholeLinesInOrder) {
  ep::logging::Capture log;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < kLines; ++i) ep::LogDebug(WorkerLine(i));
    done = true;
  });
  size_t seenBefore = 0;
  int reads = 0;
  while (!done || reads == 0) {
    const std::vector<ep::logging::Line> lines = log.lines();
    ASSERT_GE(lines.size(), seenBefore) << "a later read never has fewer lines";
    for (size_t i = seenBefore; i < lines.size(); ++i)
      ASSERT_EQ(lines[i].text, WorkerLine(static_cast<int>(i)));
    seenBefore = lines.size();
    // The other readers, and clearing, while the worker goes on.
    EXPECT_LE(log.Count("worker line"), kLines);
    ++reads;
  }
  worker.join();
  EXPECT_EQ(log.Count("worker line"), kLines);
  EXPECT_TRUE(log.Contains(WorkerLine(kLines - 1)));
  const std::vector<ep::logging::Line> copy = log.lines();
  ep::LogDebug("after the copy");
  EXPECT_EQ(copy.size(), size_t(kLines)) << "a copy does not grow with later lines";
  EXPECT_EQ(log.lines().size(), size_t(kLines) + 1);
}

TEST_F(LogCapture, ClearingWhileAWorkerLogsLosesOnlyWhatCameBefore) {
  ep::logging::Capture log;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < kLines; ++i) ep::LogDebug(WorkerLine(i));
    done = true;
  });
  while (!done) log.Clear();
  worker.join();
  ep::LogDebug("the last line");
  const std::vector<ep::logging::Line> lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "the last line");
  // What is left is a tail of the worker's lines, in order.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const int previous = std::stoi(lines[i - 1].text.substr(12));
    EXPECT_EQ(lines[i].text, WorkerLine(previous + 1));
  }
}

}  // namespace
