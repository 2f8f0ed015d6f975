/*
 * Puts the store through real files: values must come back after a reopen, a killed writer and two
 * writers at once, and play must go on when the file or its folder cannot be used. The store is
 * reached through static calls, so the fixture closes it after each of its tests. Where children
 * are forked, the parent closes its connection first, each child opens its own, and the outcome
 * comes back as an exit status or through the file itself. The last test touches no store and only
 * checks how the default path is chosen from the environment.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
constexpr auto kSaved = ep::PrefsStore::Opened::Saved;

class PrefsStoreTest : public testing::Test {
 protected:
  // Also runs when an ASSERT ended the test early, so an open store does not leak into the next
  // one.
  void TearDown() override { ep::PrefsStore::Close(); }
  eptest::TempDir dir;
};

TEST_F(PrefsStoreTest, RoundTripsAcrossReopenIncludingExtremes) {
  const std::string path = dir.File("prefs.sqlite3");
  ASSERT_EQ(ep::PrefsStore::Open(path), kSaved);
  // Covers both ends of the 32-bit range, a negative value, and 0, which must stay distinct from a
  // missing key.
  const std::pair<const char*, int32_t> values[] = {
      {"MyCoins", 100}, {"Score", -42}, {"Max", INT32_MAX}, {"Min", INT32_MIN}, {"Zero", 0}};
  for (auto [k, v] : values) ep::PrefsStore::SetInt(k, v);
  ep::PrefsStore::SetInt("MyCoins", 75);  // overwrite
  ep::PrefsStore::Close();

  ASSERT_EQ(ep::PrefsStore::Open(path), kSaved);
  EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 75);
  for (auto [k, v] : values) {
    // Skipped because it was overwritten: the list says 100, the store 75. The std::string makes
    // this compare text and not pointers.
    if (std::string(k) != "MyCoins") {
      EXPECT_EQ(ep::PrefsStore::GetInt(k), v) << k;
    }
  }
  EXPECT_TRUE(ep::PrefsStore::HasKey("Zero")) << "a stored 0 is present";
  EXPECT_FALSE(ep::PrefsStore::HasKey("Gym"));
  EXPECT_EQ(ep::PrefsStore::GetInt("Gym"), 0) << "a missing key reads 0";
  ep::PrefsStore::DeleteKey("Score");
  EXPECT_FALSE(ep::PrefsStore::HasKey("Score"));
}

TEST_F(PrefsStoreTest, KilledWriterLeavesAStoreHoldingOnlyWrittenValues) {
  const std::string path = dir.File("prefs.sqlite3");
  ASSERT_EQ(ep::PrefsStore::Open(path), kSaved);
  ep::PrefsStore::SetInt("Counter", 0);
  // Closed before the fork, since SQLite connections must not be used across one.
  ep::PrefsStore::Close();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    ep::logging::SetStderrEnabled(false);
    ep::PrefsStore::Open(path);
    // Runs until the kill. Counter is written before Mirror, so at any moment Mirror is level with
    // it or one round behind.
    for (int32_t i = 1;; ++i) {
      ep::PrefsStore::SetInt("Counter", i);
      ep::PrefsStore::SetInt("Mirror", -i);
      if (i == 50) (void)!write(fds[1], "x", 1);  // well into the loop
    }
  }
  // Without this the read below would block forever if the child died before writing its byte.
  close(fds[1]);
  char c;
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  // Lets the child write on for a while, so the kill lands at no particular point of its loop.
  usleep(20000);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);

  ep::logging::Capture log;
  ASSERT_EQ(ep::PrefsStore::Open(path), kSaved) << "the store opens without being set aside";
  EXPECT_FALSE(log.Contains("damaged"));
  const int32_t counter = ep::PrefsStore::GetInt("Counter");
  const int32_t mirror = ep::PrefsStore::GetInt("Mirror");
  // The byte is sent after the 50th pair, so the counter cannot be lower. Killed between the
  // writes of round 57, the store would hold 57 and -56, which the second half of the check below
  // allows.
  EXPECT_GE(counter, 50);
  // Each write commits on its own, so the mirror is the counter's last or the one before.
  EXPECT_TRUE(mirror == -counter || mirror == -(counter - 1)) << counter << " " << mirror;
}

TEST_F(PrefsStoreTest, DamagedFileIsKeptAsideAndPlayGoesOnWithAFreshStore) {
  const std::string path = dir.File("prefs.sqlite3");
  {
    // The inner block closes the stream, so the text is in the file before the store opens it.
    std::ofstream f(path, std::ios::binary);
    f << "this is not a database, it is a shopping list: milk, eggs, coins";
  }
  ep::logging::Capture log;
  EXPECT_EQ(ep::PrefsStore::Open(path), kSaved);
  // One line must do for the whole event; it has to name both the store's path and the place the
  // old file went to.
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string line = log.lines()[0].text;
  EXPECT_NE(line.find(path), std::string::npos);
  int kept = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find("damaged") != std::string::npos) {
      ++kept;
      std::ifstream f(e.path());
      std::string content((std::istreambuf_iterator<char>(f)), {});
      EXPECT_NE(content.find("shopping list"), std::string::npos) << "moved, not overwritten";
      EXPECT_NE(line.find(e.path().string()), std::string::npos) << "the line names where it is";
    }
  EXPECT_EQ(kept, 1);
  ep::PrefsStore::SetInt("MyCoins", 100);
  EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 100);
  EXPECT_TRUE(ep::PrefsStore::persistent());
}

TEST_F(PrefsStoreTest, UnwritableDirectoryIsToldOnceAndNothingPretendsToBeSaved) {
  if (geteuid() == 0) {
    // root writes anywhere; a path under a regular file cannot be created by anyone
    std::ofstream(dir.File("file")) << "x";
  } else {
    fs::create_directories(dir.path() / "locked");
    fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  }
  // Neither path has a file to read, so the expected result is NotSaved and not ReadOnly.
  const std::string path = geteuid() == 0 ? dir.File("file") + "/sub/prefs.sqlite3"
                                          : (dir.path() / "locked" / "prefs.sqlite3").string();
  ep::logging::Capture log;
  EXPECT_EQ(ep::PrefsStore::Open(path), ep::PrefsStore::Opened::NotSaved);
  EXPECT_EQ(log.Count("will not be saved"), 1);
  EXPECT_FALSE(ep::PrefsStore::persistent());
  ep::PrefsStore::SetInt("MyCoins", 5);  // the run goes on
  EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 5);
}

TEST_F(PrefsStoreTest, TwoProcessesWritingOneFileKeepItWhole) {
  const std::string path = dir.File("shared.sqlite3");
  ASSERT_EQ(ep::PrefsStore::Open(path), kSaved);
  // The parent creates the store first, so the children compete over writes and not over creating
  // it. Closing it keeps the connection out of the forks.
  ep::PrefsStore::Close();
  std::vector<pid_t> kids;
  for (int p = 0; p < 2; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      ep::logging::SetStderrEnabled(false);
      ep::PrefsStore::Open(path);
      // Each child has a key of its own and ends at 199, so a lower value means writes were lost,
      // not that the other child overwrote them.
      for (int i = 0; i < 200; ++i) ep::PrefsStore::SetInt("k" + std::to_string(p), i);
      _exit(ep::PrefsStore::GetInt("k" + std::to_string(p)) == 199 ? 0 : 1);
    }
    kids.push_back(pid);
  }
  for (pid_t k : kids) {
    int status = 0;
    waitpid(k, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ep::logging::Capture log;
  ASSERT_EQ(ep::PrefsStore::Open(path), kSaved);
  EXPECT_FALSE(log.Contains("damaged"));
  // Read after both writers have ended and through a new connection, so this checks the file and
  // not a child's view of it.
  EXPECT_EQ(ep::PrefsStore::GetInt("k0"), 199);
  EXPECT_EQ(ep::PrefsStore::GetInt("k1"), 199);
}

// An absolute XDG_DATA_HOME wins; an empty or relative one counts as unset and HOME takes over.
// HOME must be absolute too, otherwise there is no path and the error points to --prefs.
TEST(PrefsDefaultPath, FollowsTheXdgRulesOrRefuses) {
  struct Case {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    const char* path;  // nullptr: refused
  };
  const Case cases[] = {
      {"/tmp/xdg-test", "/home/player", "/tmp/xdg-test/echopet/prefs.sqlite3"},
      {nullptr, "/home/player", "/home/player/.local/share/echopet/prefs.sqlite3"},
      {"", "/home/player", "/home/player/.local/share/echopet/prefs.sqlite3"},
      {"relative/data", "/home/player", "/home/player/.local/share/echopet/prefs.sqlite3"},
      {nullptr, nullptr, nullptr},
      {"relative/data", "also-relative", nullptr},
  };
  // Copied into a string, because the pointer from getenv may no longer hold once the variable is
  // changed.
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    std::string error;
    const auto path = ep::PrefsStore::DefaultPath(error);
    if (c.path) {
      ASSERT_TRUE(path.has_value()) << error;
      EXPECT_EQ(*path, c.path);
    } else {
      // The message is evaluated only when the check fails, which is just when the path has a
      // value to print.
      EXPECT_FALSE(path.has_value()) << *path;
      EXPECT_NE(error.find("--prefs"), std::string::npos) << error;
    }
  }
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", savedHome.c_str(), 1);
}
