/*
 * Keeps integer settings by key in an SQLite file, with an in-memory overlay for when the disk
 * takes no writes. The static PrefsStore calls and PrefsTransaction act on one shared Store, which
 * has no lock of its own. While the store is writable, changes go straight to SQL and the overlay
 * stays empty; once a write fails, changes go to the overlay until the next Open, and reads
 * consult it before the database. Transactions are a depth counter whose outermost level issues
 * the SQL, and finished commits are announced to the syncer, which flushes them.
 */
#include "platform/core/prefs_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefs_database.h"
#include "platform/core/prefs_syncer.h"

namespace ep {
namespace fs = std::filesystem;

namespace {

using Value = std::optional<int32_t>;  // nullopt: deleted

// The open store: an SQLite connection, and the changes of this run that the disk did not
// take (all of them when nothing could be opened; none while the store is writable).
class Store {
 public:
  ~Store() { Reset(); }

  PrefsStore::Opened Open(const std::string& path) {
    Reset();
    path_ = path;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    const bool exists = !ec && st.type() != fs::file_type::not_found;
    if (exists && st.type() != fs::file_type::regular) {
      openError_ = "settings file " + path + ": " +
                   (st.type() == fs::file_type::directory ? "it is a directory"
                                                          : "it is not a regular file") +
                   "; give --prefs the path of a file";
      return PrefsStore::Opened::Refused;
    }
    const fs::path dir = fs::path(path).parent_path();
    // A bare file name has an empty parent and needs no directory. The error of creating is not
    // looked at, because the is_directory test below decides.
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (!dir.empty() && !fs::is_directory(dir, ec))
      return NotSaved("cannot create " + dir.string());

    PrefsDatabase opened = PrefsDatabase::Open(path);
    if (opened.verdict == PrefsDatabase::Verdict::Damaged) {
      // Only a regular file gets here; it is kept for the player, and play starts afresh.
      const std::string kept = AsidePath(path);
      if (!MoveAside(path, kept)) return NotSaved(opened.why + " and could not be moved aside");
      LogNotice("settings file " + path + " " + opened.why + "; kept it as " + kept +
                " and started afresh");
      // The path is free now, so this creates a new store. A second Damaged verdict ends in memory
      // instead of moving files again.
      opened = PrefsDatabase::Open(path);
      if (opened.verdict == PrefsDatabase::Verdict::Damaged) return NotSaved(opened.why);
    }
    if (!opened.db) return NotSaved(opened.why);
    db_ = opened.db;
    writable_ = opened.verdict == PrefsDatabase::Verdict::Writable;
    hasTable_ = opened.hasTable;
    if (writable_) {
      if (opened.writeAheadLog) FlushBehind();
      return PrefsStore::Opened::Saved;
    }
    LogNotice("settings will not be saved this run: " + opened.why);
    return PrefsStore::Opened::ReadOnly;
  }

  // Returns to an empty in-memory store. The order matters: open transactions roll back while the
  // connection still exists, and the syncer finishes its last flush and closes its own connection
  // before this one closes.
  void Reset() {
    while (txDepth_ > 0) EndTransaction(false);
    syncer_.Stop();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    writable_ = hasTable_ = diskCleared_ = false;
    overlay_.clear();
    path_ = ":memory:";
  }

  // An overlay entry wins even when it holds nullopt, so a key deleted in memory stays hidden
  // although its row is still on disk.
  Value Get(const std::string& key) {
    if (auto it = overlay_.find(key); it != overlay_.end()) return it->second;
    if (!db_ || !hasTable_ || diskCleared_) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) !=
        SQLITE_OK) {
      LogError(std::string("settings store: ") + sqlite3_errmsg(db_));
      sqlite3_finalize(st);
      return std::nullopt;
    }
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    Value out;
    // The narrowing fits the values found at opening, since a table with any value outside 32 bits
    // is judged foreign there.
    if (sqlite3_step(st) == SQLITE_ROW) out = static_cast<int32_t>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return out;
  }

  void Write(const std::string& key, Value value) {
    // Recorded before the SQL runs, so that if this very write fails, LoseDisk replays it together
    // with the earlier ones.
    if (txDepth_ > 0) txWrites_.emplace_back(key, value);
    if (writable_) {
      const char* sql = value ? "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value"
                              : "DELETE FROM prefs WHERE key = ?1";
      sqlite3_stmt* st = nullptr;
      int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (value) sqlite3_bind_int64(st, 2, *value);
        rc = sqlite3_step(st);
      }
      sqlite3_finalize(st);
      if (rc == SQLITE_DONE) {
        // Inside a transaction nothing is committed yet; EndTransaction announces the whole group
        // once.
        if (txDepth_ == 0) syncer_.Committed();
        return;
      }
      LoseDisk(sqlite3_errmsg(db_));  // keeps this write (and its transaction's) in memory
      if (txDepth_ > 0) return;
    }
    overlay_[key] = value;
  }

  // Merges disk rows with the overlay in a sorted map, then drops the deleted ones: rows a and b
  // with an overlay of b deleted and c = 3 give a, c.
  std::vector<std::string> Keys() {
    std::map<std::string, Value> all;
    if (db_ && hasTable_ && !diskCleared_) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
          all[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
              static_cast<int32_t>(sqlite3_column_int64(st, 1));
      sqlite3_finalize(st);
    }
    for (const auto& [key, value] : overlay_) all[key] = value;
    std::vector<std::string> keys;
    for (const auto& [key, value] : all)
      if (value) keys.push_back(key);
    return keys;
  }

  void DeleteAll() {
    if (writable_ &&
        sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK) {
      if (txDepth_ == 0) syncer_.Committed();
      return;
    }
    if (writable_) LoseDisk(sqlite3_errmsg(db_));
    // Must follow LoseDisk, which may have just copied the open transaction's writes into the
    // overlay; they are deleted too.
    overlay_.clear();
    diskCleared_ = true;
  }

  void BeginTransaction() {
    if (txDepth_++ > 0) return;
    txWrites_.clear();
    // Snapshots for undoing changes in memory, which SQL's ROLLBACK cannot reach. They also cover
    // a disk lost halfway through the transaction.
    overlayAtBegin_ = overlay_;
    clearedAtBegin_ = diskCleared_;
    // IMMEDIATE takes the write lock now, so waiting for another process happens here and not at
    // the first write.
    if (writable_ && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      LoseDisk(sqlite3_errmsg(db_));
  }

  bool EndTransaction(bool commit) {
    // Only the step from depth 1 to 0 goes on. With two levels open, the inner end just lowers the
    // depth to 1 and returns true, before the outcome on disk is known. Depth 0 means Reset has
    // already ended the transaction.
    if (txDepth_ == 0 || --txDepth_ > 0) return true;
    bool stored = false;
    if (commit && writable_) {
      if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        stored = true;
        syncer_.Committed();
      } else {
        ++txDepth_;  // so the lost transaction is replayed into memory
        LoseDisk(sqlite3_errmsg(db_));
        --txDepth_;
      }
    } else if (!commit) {
      if (writable_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      overlay_ = overlayAtBegin_;
      diskCleared_ = clearedAtBegin_;
    }
    txWrites_.clear();
    return stored;
  }

  bool persistent() const { return db_ && writable_; }
  void Flush() { syncer_.Flush(); }
  const std::string& path() const { return path_; }
  const std::string& openError() const { return openError_; }

 private:
  PrefsStore::Opened NotSaved(const std::string& why) {
    LogNotice("settings will not be saved this run: " + why);
    return PrefsStore::Opened::NotSaved;
  }

  // Commits stop waiting for the disk's flush when a thread of our own flushes the log
  // behind them; without the log or that thread, every commit flushes.
  void FlushBehind() {
    if (!syncer_.Start(path_)) return;
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  }

  // The disk stopped taking changes (full, made read-only, gone): say so once and keep the
  // run's changes, with those of an open transaction, in memory.
  void LoseDisk(const std::string& why) {
    // `why` is a string copied from SQLite's message, so it outlives the ROLLBACK below, which may
    // overwrite that message. The connection stays open for reading committed rows.
    LogNotice("settings will not be saved this run: " + path_ + ": " + why);
    if (txDepth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    writable_ = false;
    if (txDepth_ > 0)
      for (const auto& [key, value] : txWrites_) overlay_[key] = value;
  }

  static bool MoveAside(const std::string& path, const std::string& kept) {
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (ec) return false;
    // SQLite finds these companions by name, so one left behind could be taken for the new store's
    // log or journal. Failing to move one does not undo the rename of the main file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::error_code ignore;
      if (fs::is_regular_file(path + suffix, ignore))
        fs::rename(path + suffix, kept + suffix, ignore);
    }
    return true;
  }

  static std::string AsidePath(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = path + ".damaged-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    // If the stamped name is taken, tries base-2, then base-3, and so on, so an earlier kept file
    // is not overwritten.
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
  }

  sqlite3* db_ = nullptr;
  bool writable_ = false;
  bool hasTable_ = false;
  bool diskCleared_ = false;  // DeleteAll while the disk is not written
  // A nullopt value marks a deletion, unlike an absent key, which falls through to the disk.
  std::map<std::string, Value> overlay_;
  int txDepth_ = 0;
  // In order of writing, so on replay the last write to a key wins.
  std::vector<std::pair<std::string, Value>> txWrites_;
  std::map<std::string, Value> overlayAtBegin_;
  bool clearedAtBegin_ = false;
  std::string path_ = ":memory:";
  std::string openError_;
  PrefsSyncer syncer_;
};

// Built on first use; its destructor at process exit runs Reset, which stops the syncer and closes
// the file.
Store& S() {
  static Store store;
  return store;
}

}  // namespace

PrefsStore::Opened PrefsStore::Open(const std::string& path) {
  return S().Open(path);
}
const std::string& PrefsStore::openError() {
  return S().openError();
}
void PrefsStore::OpenInMemory() {
  S().Reset();
}
void PrefsStore::Close() {
  S().Reset();
}
const std::string& PrefsStore::path() {
  return S().path();
}
bool PrefsStore::persistent() {
  return S().persistent();
}
void PrefsStore::Flush() {
  S().Flush();
}

// Only builds the path and creates nothing; `error` is set only along with nullopt. With
// XDG_DATA_HOME unset and HOME=/h it gives /h/.local/share/echopet/prefs.sqlite3.
std::optional<std::string> PrefsStore::DefaultPath(std::string& error) {
  // XDG: a relative XDG_DATA_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base;
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (home && *home && fs::path(home).is_absolute()) {
    base = fs::path(home) / ".local" / "share";
  } else {
    error =
        "no place for the settings: neither XDG_DATA_HOME nor HOME is an absolute path; "
        "set one or give --prefs PATH";
    return std::nullopt;
  }
  return (base / "echopet" / "prefs.sqlite3").string();
}

int32_t PrefsStore::GetInt(const std::string& key) {
  return S().Get(key).value_or(0);
}
int32_t PrefsStore::GetInt(const std::string& key, int32_t fallback) {
  return S().Get(key).value_or(fallback);
}
void PrefsStore::SetInt(const std::string& key, int32_t value) {
  S().Write(key, value);
}
bool PrefsStore::HasKey(const std::string& key) {
  // A stored 0 counts as present, which GetInt without a fallback cannot tell from a missing key.
  return S().Get(key).has_value();
}
void PrefsStore::DeleteKey(const std::string& key) {
  S().Write(key, std::nullopt);
}
void PrefsStore::DeleteAll() {
  S().DeleteAll();
}
std::vector<std::string> PrefsStore::Keys() {
  return S().Keys();
}

PrefsTransaction::PrefsTransaction() {
  S().BeginTransaction();
}
PrefsTransaction::~PrefsTransaction() {
  if (open_) S().EndTransaction(false);
}
bool PrefsTransaction::Commit() {
  if (!open_) return false;
  // Cleared before ending, so the destructor does not lower the shared depth a second time.
  open_ = false;
  return S().EndTransaction(true);
}

}  // namespace ep
