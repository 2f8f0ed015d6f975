#include "platform/core/prefs_database.h"

#include <sqlite3.h>

#include <cstdio>

namespace ep {
namespace {

// Another game starting at the same moment may hold the lock while it creates the store.
constexpr int kBusyTimeoutMs = 10000;

bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// What the store must look like: one table of text keys and 32-bit integer values.
enum class Shape { Ours, Empty, Foreign };

// Runs `sql` and calls `row` for every row; returns the SQLite result.
template <typename Row>
int Query(sqlite3* db, const char* sql, Row row) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) row(st);
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Text(sqlite3_stmt* st, int column) {
  const unsigned char* t = sqlite3_column_text(st, column);
  return t ? reinterpret_cast<const char*>(t) : "";
}

int ReadShape(sqlite3* db, Shape& shape) {
  int objects = 0;
  bool prefsTable = false;
  int rc = Query(db, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* st) {
    ++objects;
    if (Text(st, 0) == "table" && Text(st, 1) == "prefs") prefsTable = true;
  });
  if (rc != SQLITE_OK) return rc;
  if (objects == 0) {
    shape = Shape::Empty;
    return SQLITE_OK;
  }
  // Ours: the table and the index of its primary key, nothing else.
  shape = Shape::Foreign;
  if (!prefsTable || objects != 2) return SQLITE_OK;
  std::string columns;
  rc = Query(db, "SELECT name, upper(type), pk FROM pragma_table_info('prefs')",
             [&](sqlite3_stmt* st) {
               columns += Text(st, 0) + " " + Text(st, 1) + " " + Text(st, 2) + ";";
             });
  if (rc != SQLITE_OK) return rc;
  if (columns != "key TEXT 1;value INTEGER 0;") return SQLITE_OK;
  bool strange = false;
  rc = Query(db,
             "SELECT 1 FROM prefs WHERE typeof(key) <> 'text' OR typeof(value) <> 'integer' "
             "OR value NOT BETWEEN -2147483648 AND 2147483647 LIMIT 1",
             [&](sqlite3_stmt*) { strange = true; });
  if (rc == SQLITE_OK && !strange) shape = Shape::Ours;
  return rc;
}

int QuickCheck(sqlite3* db, bool& ok) {
  ok = false;
  return Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) { ok = ok || Text(st, 0) == "ok"; });
}

// Judges an open connection. Writes happen only when `writable` and the file is ours.
PrefsDatabase Judge(sqlite3* db, bool writable, const std::string& path) {
  PrefsDatabase out;
  out.db = db;
  auto fail = [&](int rc, const std::string& doing) {
    out.verdict = IsDamage(rc) ? PrefsDatabase::Verdict::Damaged : PrefsDatabase::Verdict::Unusable;
    out.why = IsDamage(rc) ? std::string("was damaged (") + sqlite3_errstr(rc) + ")"
                           : "cannot " + doing + " " + path + ": " + sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return out;
  };
  // Lock first (waiting for another game), then look: what is read under the lock is whole.
  int rc = sqlite3_exec(db, writable ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && IsDamage(rc)) return fail(rc, "open");
  if (rc != SQLITE_OK && writable) {
    // Read-only file or directory, full disk, or a lock held too long: read without writing.
    out.why = path + ": " + sqlite3_errmsg(db);
    writable = false;
    rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc, "read");
  Shape shape;
  if ((rc = ReadShape(db, shape)) != SQLITE_OK) return fail(rc, "read");
  if (shape == Shape::Foreign) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    out.verdict = PrefsDatabase::Verdict::Damaged;
    out.why = "is not an echopet settings store";
    return out;
  }
  bool healthy = false;
  if ((rc = QuickCheck(db, healthy)) != SQLITE_OK) return fail(rc, "check");
  if (!healthy) return fail(SQLITE_CORRUPT, "check");
  out.hasTable = shape == Shape::Ours;
  if (writable && shape == Shape::Empty) {
    rc = sqlite3_exec(db,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      out.hasTable = true;
    } else if (IsDamage(rc)) {
      return fail(rc, "set up");
    } else {
      out.why = path + ": " + sqlite3_errmsg(db);
      writable = false;
    }
  }
  rc = sqlite3_exec(db, writable ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && writable) {
    if (IsDamage(rc)) return fail(rc, "set up");
    out.why = path + ": " + sqlite3_errmsg(db);
    out.hasTable = shape == Shape::Ours;
    writable = false;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (writable) {
    // Survives kills and power loss; a failure here leaves the journal mode as it was. The
    // store may then move the flushes off the game thread (prefs_syncer).
    Query(db, "PRAGMA journal_mode=WAL",
          [&](sqlite3_stmt* st) { out.writeAheadLog = Text(st, 0) == "wal"; });
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  }
  out.verdict = writable ? PrefsDatabase::Verdict::Writable : PrefsDatabase::Verdict::ReadOnly;
  return out;
}

// file: URI of a path, for opening a read-only copy whose journal cannot be made.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '?' || c == '#' || c == '%' || c < 0x21 || c >= 0x7f) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

PrefsDatabase Connect(const std::string& name, int flags, const std::string& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    PrefsDatabase out;
    out.why = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return out;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite opens a write-protected file read-only even when asked for writing.
  const bool writable = !(flags & SQLITE_OPEN_READONLY) && sqlite3_db_readonly(db, "main") == 0;
  PrefsDatabase out = Judge(db, writable, path);
  if (out.verdict == PrefsDatabase::Verdict::ReadOnly && out.why.empty())
    out.why = path + " is read-only";
  if (out.verdict == PrefsDatabase::Verdict::Damaged ||
      out.verdict == PrefsDatabase::Verdict::Unusable) {
    sqlite3_close(db);
    out.db = nullptr;
  }
  return out;
}

}  // namespace

PrefsDatabase PrefsDatabase::Open(const std::string& path) {
  PrefsDatabase out = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
  if (out.verdict != Verdict::Unusable) return out;
  // A store in a place we may not write (no journal, no shared-memory file) still reads.
  PrefsDatabase copy = Connect(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path);
  if (copy.verdict == Verdict::ReadOnly) copy.why = out.why;
  return copy.verdict == Verdict::Unusable ? out : copy;
}

}  // namespace ep
