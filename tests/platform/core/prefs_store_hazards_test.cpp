// The settings store under things that go wrong around it: read-only and full stores,
// stores that are not ours, two games opening a new store at once, kills in the middle of
// a purchase. Coins are never lost and a healthy file is never moved aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using Opened = ep::PrefsStore::Opened;

namespace {

// Adds the result of each name test as 0 or 1, so the sum is the number of entries with "damaged"
// in their file name. Subfolders are not searched: pass the folder that holds the store itself.
int CountAside(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find("damaged") != std::string::npos;
  return n;
}

// Runs SQL on a file with a connection of its own (the way another program would).
void Sql(const std::string& path, const std::string& sql) {
  // sqlite3_open creates a missing file, which is how the foreign-store cases get a database from
  // nothing. A failed ASSERT leaves only this helper, not the test that called it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  // Freeing null does nothing, so the path without an error message needs no branch.
  sqlite3_free(message);
  sqlite3_close(db);
}

// Reads the file raw, for comparing it before and after. A file that cannot be opened yields an
// empty string instead of an error.
std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A store with 250 coins and the gym, written as the game writes it.
void MakeStore(const std::string& path, bool wal) {
  ASSERT_EQ(ep::PrefsStore::Open(path), Opened::Saved);
  ep::PrefsStore::SetInt("MyCoins", 250);
  ep::PrefsStore::SetInt("Gym", 1);
  ep::PrefsStore::Close();
  // Done after Close, because changing the journal mode needs the database to itself. WAL mode is
  // recorded in the file, so the next Open meets it. The last connection to close also folds the
  // log back into the main file, so a copy of its bytes holds every value.
  Sql(path, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
}

// Root may write anything; the checks of read-only places run as nobody for a while.
class AsNobody {
 public:
  AsNobody() {
    // Only the effective user changes; the real user stays root, which is what lets the destructor
    // switch back. Group ids are left alone, so a mode meant to refuse writes must refuse them to
    // the group too. For an ordinary user active_ stays false and both ends do nothing.
    if (geteuid() == 0) active_ = seteuid(65534) == 0;
  }
  ~AsNobody() {
    // The negation uses the result, since a cast to void alone does not quiet GCC about an ignored
    // return value.
    if (active_) (void)!seteuid(0);
  }

 private:
  bool active_ = false;
};

class PrefsHazards : public testing::Test {
 protected:
  // Runs after a failed ASSERT as well, and before the members are destroyed, so the store is
  // closed while its folder still exists.
  void TearDown() override { ep::PrefsStore::Close(); }
  eptest::TempDir dir;
};

struct ReadOnlyCase {
  // Becomes the last part of the test's name, so it must be unique in its list and hold only
  // letters, digits and underscores.
  const char* what;
  bool wal;
  // Matters apart from the file's own mode, because SQLite keeps its journal, or the WAL and its
  // shared index, as extra files beside the database.
  bool directoryWritable;
};

class ReadOnlyStore : public PrefsHazards, public testing::WithParamInterface<ReadOnlyCase> {};

// All four combinations of journal mode and folder mode must look the same from outside: stored
// values can be read, changes live in memory for the run, and one log line tells the player.
TEST_P(ReadOnlyStore, IsReadAndKeptAndSaysOnceThatNothingIsSaved) {
  const ReadOnlyCase& c = GetParam();
  const fs::path home = dir.path() / "data";
  fs::create_directories(home);
  const std::string path = (home / "prefs.sqlite3").string();
  MakeStore(path, c.wal);
  const std::string before = Bytes(path);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The read-only folder keeps its execute bits, since without them the path to the store could
  // not even be walked and the test would meet a missing file instead of a read-only one.
  fs::permissions(home, c.directoryWritable ? fs::perms::all
                                            : fs::perms::owner_read | fs::perms::owner_exec |
                                                  fs::perms::group_read | fs::perms::group_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
  {
    // Must come before Open, because the system checks permissions when a file is opened, with the
    // effective user of that moment.
    AsNobody nobody;
    ep::logging::Capture log;
    EXPECT_EQ(ep::PrefsStore::Open(path), Opened::ReadOnly);
    EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 250);
    EXPECT_TRUE(ep::PrefsStore::HasKey("Gym"));
    ep::PrefsStore::SetInt("MyCoins", 40);  // the run goes on with its own changes
    {
      ep::PrefsTransaction purchase;
      ep::PrefsStore::SetInt("PlayGround", 1);
      // False means "not on disk", not "undone": the checks below still find PlayGround and the 40
      // coins. A transaction dropped without Commit, in contrast, takes its writes back.
      EXPECT_FALSE(purchase.Commit()) << "nothing reached the disk";
    }
    EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 40);
    EXPECT_TRUE(ep::PrefsStore::HasKey("PlayGround"));
    EXPECT_FALSE(ep::PrefsStore::persistent());
    ep::PrefsStore::Close();
    // Counted after Close, so neither the two writes, the failed commit nor the closing may have
    // added a second line. The ASSERT also guards the index below.
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(log.lines()[0].text.rfind("settings will not be saved this run: ", 0), 0u)
        << log.lines()[0].text;
  }
  // Back under the first user, which owns the folder. A folder without write permission would not
  // let an ordinary owner delete what is in it.
  fs::permissions(home, fs::perms::all);
  EXPECT_EQ(CountAside(home), 0);
  EXPECT_EQ(Bytes(path), before) << "the store is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReadOnlyStore,
    testing::Values(ReadOnlyCase{"RollbackJournal", false, true}, ReadOnlyCase{"Wal", true, true},
                    ReadOnlyCase{"RollbackJournalInReadOnlyFolder", false, false},
                    ReadOnlyCase{"WalInReadOnlyFolder", true, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PrefsHazards, AFullDiskKeepsTheStoreAndItsCoins) {
  const std::string path = dir.File("prefs.sqlite3");
  MakeStore(path, true);
  // The file size limit holds for a whole process and an ordinary user cannot raise a lowered hard
  // limit again, so a child takes it on. MakeStore has closed the store by now; an SQLite
  // connection must not be carried over a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No file may grow: every write of the store fails as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, a write beyond the limit returns an error; by default it would end
    // the process.
    rlimit limit{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    ep::logging::SetStderrEnabled(false);
    ep::logging::Capture log;
    const Opened opened = ep::PrefsStore::Open(path);
    // Writes 10, 11, 12, 13 and 14. The last must read back from memory, and five failed writes
    // must still give a single log line.
    for (int i = 0; i < 5; ++i) ep::PrefsStore::SetInt("MyCoins", 10 + i);
    // Either result is accepted, as the trouble may show while opening or only at the first write.
    const bool ok = (opened == Opened::Saved || opened == Opened::ReadOnly) &&
                    ep::PrefsStore::GetInt("MyCoins") == 14 &&
                    log.Count("settings will not be saved this run") == 1;
    // Leaves without running destructors or exit handlers, which belong to the parent's test run
    // and would act on its temporary folder.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "kept, read, told once";
  EXPECT_EQ(CountAside(dir.path()), 0);
  ASSERT_EQ(ep::PrefsStore::Open(path), Opened::Saved);
  EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 250) << "the coins of the last saved run";
}

struct ForeignCase {
  const char* what;
  const char* sql;
};

class ForeignStore : public PrefsHazards, public testing::WithParamInterface<ForeignCase> {};

// The path from a strange file to a working store: Open moves it aside, logs one line and creates
// a fresh store in its place, which is why the result is Saved.
TEST_P(ForeignStore, IsKeptAsideNeverWrittenIntoNorMisread) {
  const std::string path = dir.File("prefs.sqlite3");
  Sql(path, GetParam().sql);
  const std::string before = Bytes(path);
  ep::logging::Capture log;
  EXPECT_EQ(ep::PrefsStore::Open(path), Opened::Saved);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("is not an echopet settings store"), std::string::npos)
      << log.lines()[0].text;
  EXPECT_FALSE(ep::PrefsStore::HasKey("MyCoins")) << "nothing of it is read";
  ep::PrefsStore::SetInt("MyCoins", 100);
  EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 100);
  EXPECT_EQ(log.lines().size(), 1u) << "writes go to the fresh store without errors";
  // Fatal, because with no file set aside the loop below would compare nothing and pass.
  ASSERT_EQ(CountAside(dir.path()), 1);
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().filename().string().find("damaged") != std::string::npos) {
      EXPECT_EQ(Bytes(e.path().string()), before) << "moved, not changed";
    }
  }
}

// A check of column types alone would miss ATextInOurShape: SQLite lets an INTEGER column keep
// 'x12' as text because it cannot be converted. OurTableAndMore has the right table, yet a second
// one is enough to make the file foreign.
INSTANTIATE_TEST_SUITE_P(
    Schemas, ForeignStore,
    testing::Values(
        ForeignCase{"TextValues",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                    "INSERT INTO prefs VALUES('MyCoins', 'lots')"},
        ForeignCase{"OtherColumns", "CREATE TABLE prefs(name TEXT, amount REAL, note TEXT)"},
        ForeignCase{"ATextInOurShape",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                    "INSERT INTO prefs VALUES('MyCoins', 'x12')"},
        ForeignCase{"AnotherProgramsDatabase",
                    "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('la')"},
        ForeignCase{"OurTableAndMore",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                    "CREATE TABLE extra(x)"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PrefsHazards, GamesOpeningANewStoreTogetherKeepEachOthersKeys) {
  // A clash at creation depends on timing, so it gets many chances, each with a new file name.
  constexpr int kRounds = 25;
  constexpr int kGames = 3;
  for (int round = 0; round < kRounds; ++round) {
    const std::string path = dir.File("new-" + std::to_string(round) + ".sqlite3");
    std::vector<pid_t> games;
    for (int g = 0; g < kGames; ++g) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ep::logging::SetStderrEnabled(false);
        ep::logging::Capture log;
        const bool opened = ep::PrefsStore::Open(path) == Opened::Saved;
        // Game g stores g + 1, so the values are 1, 2 and 3. None is 0, which is also what a
        // missing key reads as.
        ep::PrefsStore::SetInt("game" + std::to_string(g), g + 1);
        _exit(opened && log.lines().empty() ? 0 : 1);
      }
      games.push_back(pid);
    }
    // Waiting starts only when all the games are running; waiting inside the loop above would run
    // them one after another.
    for (pid_t pid : games) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    ASSERT_EQ(ep::PrefsStore::Open(path), Opened::Saved);
    for (int g = 0; g < kGames; ++g)
      EXPECT_EQ(ep::PrefsStore::GetInt("game" + std::to_string(g)), g + 1) << "round " << round;
    // The next round forks again, and its children must not inherit an open connection.
    ep::PrefsStore::Close();
  }
  EXPECT_EQ(CountAside(dir.path()), 0);
}

TEST_F(PrefsHazards, ATransactionStoresAllOfItsWritesOrNone) {
  const std::string path = dir.File("prefs.sqlite3");
  ASSERT_EQ(ep::PrefsStore::Open(path), Opened::Saved);
  ep::PrefsStore::SetInt("MyCoins", 500);
  {
    // Leaving the block without Commit rolls back: the coins go 500, 300, 500 and Gym is gone
    // again.
    ep::PrefsTransaction abandoned;
    ep::PrefsStore::SetInt("MyCoins", 300);
    ep::PrefsStore::SetInt("Gym", 1);
    EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 300) << "the transaction sees its own writes";
  }
  EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 500);
  EXPECT_FALSE(ep::PrefsStore::HasKey("Gym"));
  {
    ep::PrefsTransaction purchase;
    ep::PrefsStore::SetInt("MyCoins", 300);
    ep::PrefsStore::SetInt("Gym", 1);
    EXPECT_TRUE(purchase.Commit());
  }
  // Reopening makes the checks read what was saved, not what this run remembers.
  ep::PrefsStore::Close();
  ASSERT_EQ(ep::PrefsStore::Open(path), Opened::Saved);
  EXPECT_EQ(ep::PrefsStore::GetInt("MyCoins"), 300);
  EXPECT_TRUE(ep::PrefsStore::HasKey("Gym"));
}

TEST_F(PrefsHazards, AKillDuringPurchasesLeavesBothHalvesOrNeither) {
  // Each purchase moves one coin into one owned item; coins + items stays 100000.
  const std::string path = dir.File("prefs.sqlite3");
  ASSERT_EQ(ep::PrefsStore::Open(path), Opened::Saved);
  ep::PrefsStore::SetInt("MyCoins", 100000);
  ep::PrefsStore::SetInt("Items", 0);
  ep::PrefsStore::Close();
  // A fixed seed repeats the same delays in each run, though where the kill lands still depends on
  // the machine.
  std::mt19937 random(7);
  for (int round = 0; round < 12; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      ep::logging::SetStderrEnabled(false);
      ep::PrefsStore::Open(path);
      // Has no exit: the child ends only by the kill, so it cannot run on into the parent's code.
      for (int i = 0;; ++i) {
        ep::PrefsTransaction purchase;
        ep::PrefsStore::SetInt("MyCoins", ep::PrefsStore::GetInt("MyCoins") - 1);
        ep::PrefsStore::SetInt("Items", ep::PrefsStore::GetInt("Items") + 1);
        purchase.Commit();
        // Sent once, after the sixth purchase, so the parent does not kill a child that has bought
        // nothing.
        if (i == 5) (void)!write(fds[1], "x", 1);
      }
    }
    // With the parent's copy closed, the read below returns 0 if the child dies early, instead of
    // waiting forever.
    close(fds[1]);
    char c;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    // Waits between 1000 and 20999 microseconds, so that kills fall at different points of a
    // purchase.
    usleep(1000 + random() % 20000);
    kill(child, SIGKILL);
    // Once the child is reaped its file locks are gone, so the Open below does not compete with
    // it.
    waitpid(child, nullptr, 0);
    close(fds[0]);
    ASSERT_EQ(ep::PrefsStore::Open(path), Opened::Saved);
    const int coins = ep::PrefsStore::GetInt("MyCoins");
    const int items = ep::PrefsStore::GetInt("Items");
    // Totals carry over from round to round. A kill between the two writes of a purchase must lose
    // both; keeping only the first would give 99999.
    EXPECT_EQ(coins + items, 100000) << "round " << round << ": " << coins << " + " << items;
    EXPECT_GT(items, 0);
    ep::PrefsStore::Close();
  }
}

}  // namespace
