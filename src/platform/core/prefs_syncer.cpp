#include "platform/core/prefs_syncer.h"

#include <sqlite3.h>

#include "platform/core/log.h"

namespace ep {

bool PrefsSyncer::Start(const std::string& path) {
  Stop();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    LogDebug(std::string("settings store: no flushing thread: ") + sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // A fold flushes the log before copying it and the database after.
  sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  stop_ = false;
  announced_ = flushed_ = 0;
  sinceFold_ = 0;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void PrefsSyncer::Committed() {
  if (!running()) return;
  {
    std::lock_guard lock(mutex_);
    ++announced_;
  }
  wake_.notify_one();
}

void PrefsSyncer::Flush() {
  if (!running()) return;
  std::unique_lock lock(mutex_);
  const uint64_t target = announced_;
  done_.wait(lock, [&] { return flushed_ >= target; });
}

void PrefsSyncer::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsSyncer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || announced_ > flushed_; });
    const uint64_t target = announced_;
    const int commits = static_cast<int>(target - flushed_);
    const bool last = stop_;
    lock.unlock();
    if (commits > 0) FlushLog();
    sinceFold_ += commits;
    if (sinceFold_ >= kFoldEvery || (last && sinceFold_ > 0)) Fold();
    lock.lock();
    flushed_ = target;
    done_.notify_all();
    if (last && announced_ == flushed_) return;
  }
}

void PrefsSyncer::FlushLog() {
  // The log's file as SQLite holds it for this connection; it is opened by a first read.
  sqlite3_file* log = nullptr;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
  if (!log || !log->pMethods) {
    sqlite3_exec(db_, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
  }
  if (log && log->pMethods) {
    log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
  } else {
    Fold();  // no log to reach: a fold flushes everything instead
  }
}

void PrefsSyncer::Fold() {
  // Passive: never waits for the game, which may be writing meanwhile; what it cannot
  // copy now is copied at the next fold.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
      SQLITE_OK)
    sinceFold_ = 0;
}

}  // namespace ep
