// Makes the settings store's commits safe from a power loss without the game thread waiting
// on the disk. The game commits into the store's write-ahead log without a flush (the
// commit is then in the file system, so a crash or kill of the game cannot lose it); this
// thread, on its own connection, flushes the log a moment later, and now and then folds
// the log into the database file (flushing both) so it does not grow without end.
//
// The game thread still flushes once when it starts the log afresh: on its first write
// after opening and on its first write after each fold, once per `kFoldEvery` commits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace ep {

class PrefsSyncer {
 public:
  static constexpr int kFoldEvery = 256;  // commits (a page or two of log each)

  PrefsSyncer() = default;
  ~PrefsSyncer() { Stop(); }
  PrefsSyncer(const PrefsSyncer&) = delete;
  PrefsSyncer& operator=(const PrefsSyncer&) = delete;

  // Opens its own connection to the store at path (already in write-ahead-log mode) and
  // starts the thread; false when it could not, and the caller must flush its own commits.
  bool Start(const std::string& path);
  bool running() const { return thread_.joinable(); }
  // Called after every commit: the thread wakes and flushes it.
  void Committed();
  // Returns once every commit announced so far has been flushed.
  void Flush();
  // Flushes and folds in what is left, and joins the thread. Safe to call twice.
  void Stop();

 private:
  void Run();
  void FlushLog();
  void Fold();

  sqlite3* db_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  uint64_t announced_ = 0;  // commits announced by the game
  uint64_t flushed_ = 0;    // commits flushed
  bool stop_ = false;
  int sinceFold_ = 0;  // thread's own
};

}  // namespace ep
