// Stored settings: signed 32-bit integers by key in one SQLite file. Every write is
// committed before it returns. A missing key reads 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ep {

class PrefsDatabase;

class PrefsStore {
 public:
  // Opens (or creates) the store at path. A damaged or unopenable file is moved aside and
  // a fresh store used; an unwritable place gives a store kept in memory only. Each case
  // is told in one log line. Returns false when nothing will be kept on disk.
  static bool Open(const std::string& path);
  // A store that lives in memory only (tests, or no writable place).
  static void OpenInMemory();
  static void Close();
  static std::string DefaultPath();
  static const std::string& path();
  static bool persistent();

  static int32_t GetInt(const std::string& key);
  static int32_t GetInt(const std::string& key, int32_t fallback);
  static void SetInt(const std::string& key, int32_t value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
};

}  // namespace ep
