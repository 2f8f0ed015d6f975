/*
 * Keeps generated assets as one file per name, each a fixed header followed by the payload. Store
 * fills the header with the build key, the caller's key, the length and a hash, writes a temporary
 * file and renames it into place. Load checks those same fields in turn, from the cheapest to the
 * payload hash, and reports any mismatch as a miss with a debug line. Both do nothing while the
 * folder is empty, which is how a cache that is off is represented.
 */
#include "platform/core/asset_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/content_hash.h"
#include "platform/core/environment.h"
#include "platform/core/log.h"

namespace ep {
namespace fs = std::filesystem;
namespace {

constexpr std::array<char, 8> kMagic = {'E', 'P', 'C', 'A', 'C', 'H', 'E', '\n'};
constexpr uint32_t kFormat = 1;

// Written and read as raw memory, so the field order and sizes are the file format: 8 + 4 + 4 + 4
// * 8 = 48 bytes. A layout change that keeps the size is caught only if kFormat changes too.
struct Header {
  std::array<char, 8> magic = kMagic;
  uint32_t format = kFormat;
  uint32_t headerBytes = sizeof(Header);
  uint64_t build = 0;
  uint64_t key = 0;
  uint64_t payloadBytes = 0;
  uint64_t payloadHash = 0;
};

// Without a slash or a leading dot, a name cannot point outside the folder or be "..".
bool NameAllowed(std::string_view name) {
  return !name.empty() && name.size() <= 100 && name.front() != '.' &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
         });
}

// Reads exactly `size` bytes; false on a short read or an error.
bool ReadFully(int fd, void* into, size_t size) {
  auto* p = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    // A signal can interrupt the call before any byte moves; that is retried, while end of file
    // (0) counts as failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteFully(int fd, const void* from, size_t size) {
  const auto* p = static_cast<const char*>(from);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Owns one descriptor and closes it on every return path; a negative value means there is none.
// Copying is disabled because two owners would close the same descriptor twice.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  // Closes now and says whether the close (the last chance for a write error) went well.
  bool Close() {
    const int fd = fd_;
    // Cleared before closing so that the destructor does not close the number again, when it may
    // already belong to another file.
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

AssetCache::AssetCache(fs::path folder, std::string build) {
  // Returning early leaves folder_ empty, and that is what enabled() tests.
  if (folder.empty() || build.empty()) return;
  folder_ = std::move(folder);
  buildKey_ = ContentKey().Add(std::string_view(build)).value();
}

AssetCache& AssetCache::Shared() {
  static AssetCache shared;
  return shared;
}

void AssetCache::UseShared(AssetCache cache) {
  Shared() = std::move(cache);
}

fs::path AssetCache::DefaultFolder() {
  // XDG: a relative XDG_CACHE_HOME is invalid and ignored.
  const std::string xdg = EnvironmentVariable("XDG_CACHE_HOME");
  if (!xdg.empty() && fs::path(xdg).is_absolute()) return fs::path(xdg) / "echopet";
  const std::string home = EnvironmentVariable("HOME");
  if (!home.empty() && fs::path(home).is_absolute()) return fs::path(home) / ".cache" / "echopet";
  return {};
}

fs::path AssetCache::PathOf(std::string_view name) const {
  return folder_ / (std::string(name) + ".bin");
}

std::optional<std::vector<std::byte>> AssetCache::Load(std::string_view name, uint64_t key) const {
  if (!enabled() || !NameAllowed(name)) return std::nullopt;
  const fs::path path = PathOf(name);
  // O_NOFOLLOW | O_NONBLOCK and the fstat check: a link, a FIFO or a device is no entry.
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (file.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  auto miss = [&](const char* why) -> std::optional<std::vector<std::byte>> {
    LogDebug("asset cache: " + path.string() + " not used: " + why);
    return std::nullopt;
  };
  Header h;
  if (static_cast<uint64_t>(st.st_size) < sizeof h || !ReadFully(file.get(), &h, sizeof h))
    return miss("too short");
  if (h.magic != kMagic || h.format != kFormat || h.headerBytes != sizeof h)
    return miss("not an entry of this format");
  if (h.build != buildKey_) return miss("written by another build");
  if (h.key != key) return miss("made from other inputs");
  // The limit is checked before the buffer is allocated, so a garbled length cannot ask for huge
  // memory. The subtraction cannot wrap because the file was found to be at least header-sized: a
  // 148-byte file must declare 100.
  if (h.payloadBytes > kMaxEntryBytes || h.payloadBytes != uint64_t(st.st_size) - sizeof h)
    return miss("wrong length");
  std::vector<std::byte> payload(h.payloadBytes);
  if (!ReadFully(file.get(), payload.data(), payload.size())) return miss("cannot be read");
  if (ContentHash(payload) != h.payloadHash) return miss("damaged");
  return payload;
}

bool AssetCache::Store(std::string_view name, uint64_t key,
                       std::span<const std::byte> payload) const {
  if (!enabled() || !NameAllowed(name) || payload.size() > kMaxEntryBytes) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    LogDebug("asset cache: cannot make " + folder_.string() + ": " + ec.message());
    return false;
  }
  ::chmod(folder_.c_str(), 0700);
  const fs::path path = PathOf(name);
  // A private temporary name in the same folder, then one rename: a reader sees the old
  // entry or the new one, never half of one, and two games storing at once both succeed.
  std::string temp = (folder_ / (std::string(name) + ".XXXXXX")).string();
  // mkostemp replaces the X's inside temp, so from here on temp holds the real name that rename
  // and unlink need.
  FileHandle file(::mkostemp(temp.data(), O_CLOEXEC));
  if (file.get() < 0) {
    LogDebug("asset cache: cannot write in " + folder_.string() + ": " + std::strerror(errno));
    return false;
  }
  Header h;
  h.build = buildKey_;
  h.key = key;
  h.payloadBytes = payload.size();
  h.payloadHash = ContentHash(payload);
  // The order matters: the close comes last and must succeed before the rename, so a late write
  // error cannot replace a good entry. If a write fails, Close is skipped and the destructor
  // closes the file.
  const bool written = WriteFully(file.get(), &h, sizeof h) &&
                       WriteFully(file.get(), payload.data(), payload.size()) && file.Close();
  if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
    LogDebug("asset cache: cannot store " + path.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace ep
