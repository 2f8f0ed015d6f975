#include "platform/core/prefs_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/core/log.h"

namespace ep {
namespace fs = std::filesystem;

namespace {

// One open SQLite connection, or a plain map when nothing can be kept on disk.
class Store {
 public:
  ~Store() { CloseDb(); }

  bool Open(const std::string& path) {
    CloseDb();
    memory_.clear();
    path_ = path;
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (!dir.empty() && (ec || !fs::is_directory(dir)))
      return FallBackToMemory("cannot create " + dir.string());
    if (TryOpen(path)) return true;
    // The file is there but unusable: keep it for the player, start afresh beside it.
    if (fs::exists(path, ec)) {
      const std::string kept = AsidePath(path);
      fs::rename(path, kept, ec);
      for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        if (fs::exists(path + suffix, ignore)) fs::rename(path + suffix, kept + suffix, ignore);
      }
      if (!ec) {
        LogNotice("settings file " + path + " was damaged; kept it as " + kept +
                  " and started afresh");
        if (TryOpen(path)) return true;
      }
    }
    return FallBackToMemory("cannot open " + path);
  }

  void OpenInMemory() {
    CloseDb();
    memory_.clear();
    path_ = ":memory:";
  }

  std::optional<int32_t> Get(const std::string& key) {
    if (!db_) {
      auto it = memory_.find(key);
      return it == memory_.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
    sqlite3_stmt* st = Prepare("SELECT value FROM prefs WHERE key = ?1");
    if (!st) return std::nullopt;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<int32_t> out;
    if (sqlite3_step(st) == SQLITE_ROW) out = static_cast<int32_t>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return out;
  }

  void Set(const std::string& key, int32_t value) {
    if (!db_) {
      memory_[key] = value;
      return;
    }
    sqlite3_stmt* st = Prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!st) return;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, value);
    Finish(st, "save " + key);
  }

  void Delete(const std::string& key) {
    if (!db_) {
      memory_.erase(key);
      return;
    }
    sqlite3_stmt* st = Prepare("DELETE FROM prefs WHERE key = ?1");
    if (!st) return;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    Finish(st, "delete " + key);
  }

  void DeleteAll() {
    memory_.clear();
    if (db_) sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  }

  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  bool TryOpen(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      sqlite3_close(db);
      return false;
    }
    sqlite3_busy_timeout(db, 5000);  // another process may hold the write lock briefly
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";
    bool ok = sqlite3_exec(db, setup, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_stmt* st = nullptr;
      ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
           sqlite3_step(st) == SQLITE_ROW &&
           std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
      sqlite3_finalize(st);
    }
    if (!ok) {
      sqlite3_close(db);
      return false;
    }
    db_ = db;
    return true;
  }

  bool FallBackToMemory(const std::string& why) {
    LogNotice("settings will not be saved this run: " + why);
    CloseDb();
    return false;
  }

  static std::string AsidePath(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = path + ".damaged-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
  }

  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
      LogError(std::string("settings store: ") + sqlite3_errmsg(db_));
      sqlite3_finalize(st);
      return nullptr;
    }
    return st;
  }

  void Finish(sqlite3_stmt* st, const std::string& what) {
    if (sqlite3_step(st) != SQLITE_DONE)
      LogError("settings store: could not " + what + ": " + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
  }

  void CloseDb() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, int32_t> memory_;
  std::string path_ = ":memory:";
};

Store& S() {
  static Store store;
  return store;
}

}  // namespace

bool PrefsStore::Open(const std::string& path) {
  return S().Open(path);
}
void PrefsStore::OpenInMemory() {
  S().OpenInMemory();
}
void PrefsStore::Close() {
  S().OpenInMemory();
}
const std::string& PrefsStore::path() {
  return S().path();
}
bool PrefsStore::persistent() {
  return S().persistent();
}

std::string PrefsStore::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : ".") / ".local" / "share";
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
  S().Set(key, value);
}
bool PrefsStore::HasKey(const std::string& key) {
  return S().Get(key).has_value();
}
void PrefsStore::DeleteKey(const std::string& key) {
  S().Delete(key);
}
void PrefsStore::DeleteAll() {
  S().DeleteAll();
}

}  // namespace ep
