// libFuzzer target: the settings store opener, given the bytes as its database file; then
// a read, a write and a purchase-like transaction on whatever it opened.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    ep::logging::SetStderrEnabled(false);
    fs::path d = fs::temp_directory_path() / ("echopet-prefs-fuzz-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  const fs::path file = dir / "prefs.sqlite3";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto opened = ep::PrefsStore::Open(file.string());
  if (opened != ep::PrefsStore::Opened::Refused) {
    const int32_t coins = ep::PrefsStore::GetInt("MyCoins", 100);
    {
      ep::PrefsTransaction purchase;
      ep::PrefsStore::SetInt("MyCoins", coins / 2);
      ep::PrefsStore::SetInt("Gym", 1);
      purchase.Commit();
    }
    if (ep::PrefsStore::GetInt("MyCoins") != coins / 2 || !ep::PrefsStore::HasKey("Gym"))
      __builtin_trap();  // a purchase that did not hold
    (void)ep::PrefsStore::Keys();
  }
  ep::PrefsStore::Close();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);
  return 0;
}
