// The settings store's disk flushes: a write returns without waiting for one, and each
// commit still reaches the database file itself, flushed, from the store's own thread.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/prefs_store.h"
#include "platform/core/prefs_syncer.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// The default file system of SQLite, with every file's flush counted by the thread that
// asked for it. Installed as the default while it lives.
class SyncCounter {
 public:
  SyncCounter() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "echopet-sync-counter";
    vfs_.pNext = nullptr;
    vfs_.xOpen = &Open;
    self_ = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~SyncCounter() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    self_ = nullptr;
  }
  int On(std::thread::id thread) {
    std::lock_guard lock(mutex_);
    return syncs_[thread];
  }
  int Elsewhere(std::thread::id thread) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [id, count] : syncs_)
      if (id != thread) n += count;
    return n;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    syncs_.clear();
  }

 private:
  // The real file is opened in place; only its table of methods (SQLite has one for the
  // database and another for its logs) is swapped for a copy whose flush counts first.
  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
    const int rc = self_->real_->xOpen(self_->real_, name, file, flags, out);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    std::lock_guard lock(self_->mutex_);
    auto& tables = self_->tables_;
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&](const Tables& t) { return t.real == file->pMethods; });
    if (it == tables.end()) {
      it = tables.insert(tables.end(), {file->pMethods, *file->pMethods});
      it->counting.xSync = &Sync;
    }
    file->pMethods = &it->counting;
    return rc;
  }
  static int Sync(sqlite3_file* file, int flags) {
    const sqlite3_io_methods* real = nullptr;
    {
      std::lock_guard lock(self_->mutex_);
      ++self_->syncs_[std::this_thread::get_id()];
      for (const Tables& t : self_->tables_)
        if (&t.counting == file->pMethods) real = t.real;
    }
    return real->xSync(file, flags);
  }

  struct Tables {
    const sqlite3_io_methods* real;
    sqlite3_io_methods counting;
  };
  static inline SyncCounter* self_ = nullptr;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  std::list<Tables> tables_;  // stable addresses: open files point into it
  std::mutex mutex_;
  std::map<std::thread::id, int> syncs_;
};

// What the database file alone holds for key, without its write-ahead log: a copy of the
// file opened on its own. nullopt when the key is not there.
std::optional<int> InDatabaseFile(const std::string& path, const std::string& key,
                                  const std::string& scratch) {
  fs::copy_file(path, scratch, fs::copy_options::overwrite_existing);
  fs::remove(scratch + "-wal");
  fs::remove(scratch + "-shm");
  sqlite3* db = nullptr;
  std::optional<int> out;
  if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

class PrefsFlush : public testing::Test {
 protected:
  void TearDown() override { ep::PrefsStore::Close(); }
  // Opens the store and makes a first write, whose start of a fresh log flushes on the
  // caller's thread; the counts start after it.
  void OpenAfterAFirstWrite(SyncCounter& syncs, const char* key, int value) {
    ASSERT_EQ(ep::PrefsStore::Open(path), ep::PrefsStore::Opened::Saved);
    ep::PrefsStore::SetInt(key, value);
    ep::PrefsStore::Flush();
    syncs.Clear();
  }
  eptest::TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  std::string scratch = dir.File("copy.sqlite3");
};

TEST_F(PrefsFlush, WritesNeverWaitForTheDiskOnTheCallersThread) {
  SyncCounter syncs;
  ASSERT_NO_FATAL_FAILURE(OpenAfterAFirstWrite(syncs, "MyCoins", 1));
  for (int i = 0; i < 20; ++i) ep::PrefsStore::SetInt("MyCoins", i);
  {
    ep::PrefsTransaction purchase;
    ep::PrefsStore::SetInt("MyCoins", 5);
    ep::PrefsStore::SetInt("Gym", 1);
    ASSERT_TRUE(purchase.Commit());
  }
  ep::PrefsStore::DeleteKey("Gym");
  ep::PrefsStore::Flush();
  EXPECT_EQ(syncs.On(std::this_thread::get_id()), 0);
  EXPECT_GT(syncs.Elsewhere(std::this_thread::get_id()), 0) << "somebody flushes the commits";
  ep::PrefsStore::Close();  // its connections use the counting file system
}

struct FlushCase {
  const char* name;
  std::function<void()> change;
  bool commits;
  std::optional<int> coins;  // MyCoins as the database file alone holds it after Close
};

TEST_F(PrefsFlush, EveryKindOfCommitIsFlushedByTheStoresOwnThread) {
  const FlushCase cases[] = {
      {"a write", [] { ep::PrefsStore::SetInt("MyCoins", 42); }, true, 42},
      {"a transaction",
       [] {
         ep::PrefsTransaction purchase;
         ep::PrefsStore::SetInt("MyCoins", 7);
         ep::PrefsStore::SetInt("Gym", 1);
         purchase.Commit();
       },
       true, 7},
      {"a transaction given up",
       [] {
         ep::PrefsTransaction purchase;
         ep::PrefsStore::SetInt("MyCoins", 9);
       },
       false, 100},
      {"a deleted key", [] { ep::PrefsStore::DeleteKey("MyCoins"); }, true, std::nullopt},
      {"everything deleted", [] { ep::PrefsStore::DeleteAll(); }, true, std::nullopt},
  };
  SyncCounter syncs;
  const auto game = std::this_thread::get_id();
  for (const FlushCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    ASSERT_NO_FATAL_FAILURE(OpenAfterAFirstWrite(syncs, "MyCoins", 100));
    c.change();
    ep::PrefsStore::Flush();
    EXPECT_EQ(syncs.On(game), 0);
    if (c.commits) {
      EXPECT_GE(syncs.Elsewhere(game), 1);
    } else {
      EXPECT_EQ(syncs.Elsewhere(game), 0) << "nothing to flush";
    }
    ep::PrefsStore::Close();
    EXPECT_EQ(InDatabaseFile(path, "MyCoins", scratch), c.coins) << "closing folds the log in";
  }
}

TEST_F(PrefsFlush, TheLogIsFoldedInNowAndThenWhileTheGameRuns) {
  SyncCounter syncs;
  ASSERT_NO_FATAL_FAILURE(OpenAfterAFirstWrite(syncs, "Steps", 0));
  constexpr int kWrites = 2 * ep::PrefsSyncer::kFoldEvery + 10;
  std::uintmax_t largest = 0;
  for (int i = 1; i <= kWrites; ++i) {
    ep::PrefsStore::SetInt("Steps", i);
    ep::PrefsStore::Flush();
    largest = std::max(largest, fs::file_size(path + "-wal"));
  }
  const std::optional<int> folded = InDatabaseFile(path, "Steps", scratch);
  ASSERT_TRUE(folded.has_value()) << "the database file holds a fold made while open";
  EXPECT_GE(*folded, ep::PrefsSyncer::kFoldEvery);
  // A commit here is two pages of log; a log never folded in holds every one of them.
  EXPECT_LT(largest, std::uintmax_t{4096 + 24} * 3 * ep::PrefsSyncer::kFoldEvery);
  // The game thread flushes only to start the log afresh after a fold.
  EXPECT_LE(syncs.On(std::this_thread::get_id()), kWrites / ep::PrefsSyncer::kFoldEvery);
  ep::PrefsStore::Close();
}

}  // namespace
