// Stored settings: signed 32-bit integers by key in one SQLite file. Every write is
// committed before it returns, so a crash or kill of the game cannot lose it; several
// writes that belong together (a purchase: the balance and what was bought) are committed
// as one by a PrefsTransaction. A missing key reads 0. The disk's flush, which guards the
// commits against a power loss, runs on a thread of its own a moment later, so a write
// never waits for the disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ep {

class PrefsStore {
 public:
  enum class Opened {
    Saved,     // a writable store on disk
    ReadOnly,  // read from disk, changes kept for this run only (read-only or full store)
    NotSaved,  // nothing on disk could be used; the run keeps its settings in memory
    Refused,   // the path is not a regular file: nothing was touched (see openError())
  };
  // Opens (or creates) the store at path. Only a file that SQLite finds damaged, or one
  // that is not a settings store of ours, is moved aside (never deleted) and a fresh
  // store made beside it; a read-only or full store is used read-only; another game
  // holding the file is waited for. Each case but Saved is told in one log line.
  static Opened Open(const std::string& path);
  // Why the last Open was refused.
  static const std::string& openError();
  // A store that lives in memory only (tests, or no writable place).
  static void OpenInMemory();
  static void Close();
  // $XDG_DATA_HOME/echopet/prefs.sqlite3, or ~/.local/share/...; a relative XDG_DATA_HOME is
  // ignored, as the XDG rules say. Without either place: nullopt and why.
  static std::optional<std::string> DefaultPath(std::string& error);
  static const std::string& path();
  // True while changes reach the disk.
  static bool persistent();
  // Waits until every commit so far is flushed to the disk (Close does it too).
  static void Flush();

  static int32_t GetInt(const std::string& key);
  static int32_t GetInt(const std::string& key, int32_t fallback);
  static void SetInt(const std::string& key, int32_t value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every key present, in order.
  static std::vector<std::string> Keys();
};

// The writes made while it lives land together: Commit() stores all of them at once; a
// transaction destroyed without Commit() (or a kill before it) stores none of them.
// Transactions nest; only the outermost one commits.
class PrefsTransaction {
 public:
  PrefsTransaction();
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;
  // False when the disk refused the changes; they then hold for this run only (logged).
  bool Commit();

 private:
  bool open_ = true;
};

}  // namespace ep
