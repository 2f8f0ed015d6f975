// Opening the settings store's SQLite file and judging it: writable, usable read-only
// (a read-only or full disk, another game holding it too long), or damaged (SQLite says it
// is not a database or is corrupt, or it is not a settings store of ours). A locked or
// half-created file is waited for, never judged damaged.
#pragma once

#include <string>

struct sqlite3;

namespace ep {

struct PrefsDatabase {
  enum class Verdict { Writable, ReadOnly, Damaged, Unusable };
  Verdict verdict = Verdict::Unusable;
  sqlite3* db = nullptr;       // open for Writable and ReadOnly; the caller closes it
  bool hasTable = false;       // false: a new store that could not be set up (reads find nothing)
  bool writeAheadLog = false;  // Writable and in write-ahead-log mode
  std::string why;             // for every verdict but Writable: one line's reason

  static PrefsDatabase Open(const std::string& path);
};

}  // namespace ep
