/*
 * Checks the asset cache on disk together with the pieces it is built around: the content hash,
 * the key made from an asset's inputs, the byte reader and writer, and the build id. The cache
 * tests store a payload under a name and key, change one condition, such as the key, the build,
 * the file's bytes or the kind of file, and expect a miss rather than wrong data. They work in a
 * temporary folder; the test of the default folder changes environment variables and puts them
 * back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/asset_cache.h"
#include "platform/core/build_identity.h"
#include "platform/core/byte_stream.h"
#include "platform/core/content_hash.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The step of 31 is odd, so a run of 256 bytes has no repeats, and another seed shifts the whole
// pattern. Seed 9 starts 9, 40, 71.
std::vector<std::byte> Bytes(size_t n, int seed) {
  std::vector<std::byte> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = std::byte(static_cast<uint8_t>(i * 31 + seed));
  return v;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}
// The stream is a temporary, so it is flushed and closed at the end of the statement and a Load
// right after sees the new bytes.
void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

TEST(ContentHash, EveryChangedByteLengthAndSeedChangesTheHash) {
  const std::vector<std::byte> data = Bytes(1000, 3);
  const uint64_t h = ep::ContentHash(data);
  EXPECT_EQ(h, ep::ContentHash(data));
  for (size_t i = 0; i < data.size(); ++i) {
    std::vector<std::byte> changed = data;
    // A single flipped bit per round, on a fresh copy, so that one difference cannot hide another.
    changed[i] ^= std::byte{0x10};
    ASSERT_NE(ep::ContentHash(changed), h) << "byte " << i;
  }
  // Lengths that differ only in trailing zero bytes, and in a tail shorter than a word.
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 999u}) {
    std::vector<std::byte> shorter(data.begin(), data.begin() + n);
    std::vector<std::byte> padded = shorter;
    padded.push_back(std::byte{0});
    EXPECT_NE(ep::ContentHash(shorter), ep::ContentHash(padded)) << n;
  }
  // The call without a seed must not amount to seed 1.
  EXPECT_NE(ep::ContentHash(data, 1), h);
}

TEST(ContentKey, DependsOnEveryInputAndItsOrder) {
  const uint64_t key = ep::ContentKey().Add(std::string_view("font")).Add(48.0f).Add(6).value();
  EXPECT_EQ(key, ep::ContentKey().Add(std::string_view("font")).Add(48.0f).Add(6).value());
  EXPECT_NE(key, ep::ContentKey().Add(std::string_view("font")).Add(48.0f).Add(7).value());
  // The same two numbers, added the other way round.
  EXPECT_NE(key, ep::ContentKey().Add(std::string_view("font")).Add(6).Add(48.0f).value());
  // "ab" + "c" is not "a" + "bc": each input's length is part of the key.
  EXPECT_NE(ep::ContentKey().Add(std::string_view("ab")).Add(std::string_view("c")).value(),
            ep::ContentKey().Add(std::string_view("a")).Add(std::string_view("bc")).value());
}

TEST(ByteReader, ReadsBackWhatWasWrittenAndRefusesShortOrOversizedRecords) {
  ep::ByteWriter w;
  w.Put<int32_t>(-5).PutString("sponge").PutArray(std::vector<float>{1.5f, -2.0f});
  const std::vector<std::byte> bytes = w.bytes();
  {
    ep::ByteReader r(bytes);
    int32_t n = 0;
    std::string s;
    std::vector<float> f;
    // Fields must be read in the order they were written. The && stops at the first failed read,
    // and the second arguments are the longest lengths the caller accepts.
    ASSERT_TRUE(r.Get(n) && r.GetString(s, 100) && r.GetArray(f, 10));
    EXPECT_TRUE(r.done());
    EXPECT_EQ(n, -5);
    EXPECT_EQ(s, "sponge");
    EXPECT_EQ(f, (std::vector<float>{1.5f, -2.0f}));
  }
  {  // Cut anywhere: some read fails, and nothing reads past the end.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      ep::ByteReader r(std::span<const std::byte>(bytes).first(cut));
      int32_t n = 0;
      std::string s;
      std::vector<float> f;
      const bool all = r.Get(n) && r.GetString(s, 100) && r.GetArray(f, 10);
      EXPECT_FALSE(all && r.done()) << "cut at " << cut;
    }
  }
  {  // A count above the caller's limit is refused before anything is allocated.
    ep::ByteReader r(bytes);
    int32_t n = 0;
    std::string s;
    // "sponge" has six characters, one more than the limit. The reader then stays in its failed
    // state, so a caller may check ok() once after several reads.
    EXPECT_FALSE(r.Get(n) && r.GetString(s, 5));
    EXPECT_FALSE(r.ok());
  }
  {  // A huge count in a short record.
    ep::ByteWriter big;
    // The record is just an element count of 2^60 with no elements after it. The caller's limit of
    // 2^62 lets that count through, so the refusal has to come from comparing it with the bytes
    // left.
    big.Put<uint64_t>(uint64_t(1) << 60);
    ep::ByteReader r(big.bytes());
    std::vector<float> f;
    EXPECT_FALSE(r.GetArray(f, uint64_t(1) << 62));
  }
}

TEST(BuildId, IsTheHexOfTheExecutablesBuildNote) {
  const std::string& id = ep::BuildId();
  // Debian's toolchain always links a build id (20 bytes of SHA-1 by default).
  ASSERT_GE(id.size(), 16u);
  // Two hex digits per byte make the length even; the 16 digits asked for above are 8 bytes.
  EXPECT_EQ(id.size() % 2, 0u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
}

// gtest builds a new fixture for each test, so no entry carries over from one to the next. The
// folder must be declared before the cache, whose path is taken from it.
class AssetCacheTest : public ::testing::Test {
 protected:
  eptest::TempDir dir;
  // The subfolder is not made here; the first Store has to create it, which is how its permissions
  // come to be under test.
  ep::AssetCache cache{dir.path() / "cache", "build-1"};
  const std::vector<std::byte> payload = Bytes(5000, 9);
};

TEST_F(AssetCacheTest, StoresAndLoadsAPayloadForItsKey) {
  EXPECT_FALSE(cache.Load("icons", 42)) << "nothing stored yet";
  ASSERT_TRUE(cache.Store("icons", 42, payload));
  // Load returns an optional, so a miss compares unequal to any payload.
  EXPECT_EQ(cache.Load("icons", 42), payload);
  // Only the owner may read the folder.
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "cache").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A second store replaces the entry, and leaves no temporary file behind.
  const std::vector<std::byte> other = Bytes(10, 1);
  ASSERT_TRUE(cache.Store("icons", 42, other));
  EXPECT_EQ(cache.Load("icons", 42), other);
  // Counts what the folder holds: the replaced entry and nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "cache"), fs::directory_iterator()),
            1);
  // An empty payload is an entry too.
  ASSERT_TRUE(cache.Store("empty", 1, {}));
  // A hit with no bytes must stay distinct from a miss, so this compares with an empty vector
  // instead of testing for a value.
  EXPECT_EQ(cache.Load("empty", 1), std::vector<std::byte>{});
}

TEST_F(AssetCacheTest, AStaleEntryIsAMiss) {
  ASSERT_TRUE(cache.Store("font-bold", 7, payload));
  EXPECT_FALSE(cache.Load("font-bold", 8)) << "made from other inputs";
  // A second cache over the same folder, with the same name and key, so only the build id differs.
  EXPECT_FALSE(ep::AssetCache(dir.path() / "cache", "build-2").Load("font-bold", 7))
      << "written by another build";
  EXPECT_FALSE(cache.Load("font-regular", 7)) << "another entry";
  // The misses above must not have removed or changed the entry.
  EXPECT_TRUE(cache.Load("font-bold", 7));
}

TEST_F(AssetCacheTest, ADamagedEntryIsAMissAndIsReplacedByTheNextStore) {
  ASSERT_TRUE(cache.Store("icons", 42, payload));
  const fs::path file = cache.PathOf("icons");
  const std::string good = ReadAll(file);
  // The damages below rely on this layout: a 48-byte header, then the payload, 5048 bytes in
  // total. If the header changes size, their offsets must move with it.
  ASSERT_EQ(good.size(), 48 + payload.size());
  // Each damage: keep the first `keep` bytes (all when npos), flip byte `flip` (from the
  // end when negative) with `mask`, or replace everything with `text`.
  struct Damage {
    // The defaults mean "no damage": the whole file kept, nothing appended, and a mask of 0, which
    // flips nothing. A case therefore names only what it changes.
    const char* what;
    size_t keep = std::string::npos;
    long flip = 0;
    char mask = 0;
    const char* append = "";
    const char* text = nullptr;
  };
  const size_t all = std::string::npos;
  const std::vector<Damage> damages = {
      {"empty file", 0},
      {"cut inside the header", 20},
      {"header only", 48},
      {"cut payload", good.size() - 1},
      {"extra byte", all, 0, 0, "x"},
      {"flipped payload byte", all, 48 + 1234, 1},
      {"flipped last byte", all, -1, '\x80'},
      {"wrong magic", all, 0, 'X' ^ 'E'},
      {"other format", all, 8, 3},
      {"huge length", all, 39, '\x7f'},
      {"text in its place", all, 0, 0, "",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
  };
  for (const Damage& d : damages) {
    // Built from the saved good bytes, not from the file, so damages do not add up.
    std::string bad = d.text ? std::string(d.text) : good.substr(0, d.keep) + d.append;
    // A negative flip counts from the end: -1 in a file of 5048 bytes is byte 5047. For the
    // payload case 48 + 1234 gives byte 1282.
    const long at = d.flip < 0 ? long(bad.size()) + d.flip : d.flip;
    if (d.mask && at >= 0 && size_t(at) < bad.size()) bad[size_t(at)] ^= d.mask;
    WriteAll(file, bad);
    EXPECT_FALSE(cache.Load("icons", 42)) << d.what;
    // A damaged file must not block the cache: the next Store replaces it, and the Load after it
    // hits again.
    ASSERT_TRUE(cache.Store("icons", 42, payload)) << d.what;
    EXPECT_EQ(cache.Load("icons", 42), payload) << d.what;
  }
}

TEST_F(AssetCacheTest, OnlyARegularFileIsRead) {
  ASSERT_TRUE(cache.Store("real", 1, payload));
  fs::create_symlink(cache.PathOf("real"), cache.PathOf("link"));
  EXPECT_FALSE(cache.Load("link", 1)) << "a symbolic link";
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo(cache.PathOf("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(cache.Load("fifo", 1)) << "a FIFO (and the load does not hang)";
  fs::create_directory(cache.PathOf("folder"));
  EXPECT_FALSE(cache.Load("folder", 1)) << "a folder";
  EXPECT_FALSE(cache.Store("folder", 1, payload)) << "a folder in the entry's place stays";
}

TEST_F(AssetCacheTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // The entry's name becomes part of a file name, so empty names, path separators, a leading dot,
  // spaces and control characters are refused by both Store and Load.
  for (const char* name : {"", "../icons", "a/b", ".hidden", "sp ace", "new\nline"}) {
    EXPECT_FALSE(cache.Store(name, 1, payload)) << name;
    EXPECT_FALSE(cache.Load(name, 1)) << name;
  }
  // This is where "../icons" would have landed, one level above the cache folder.
  EXPECT_FALSE(fs::exists(dir.path() / "icons.bin"));
}

TEST_F(AssetCacheTest, AnOffOrUnwritableCacheKeepsNothingAndSaysSo) {
  // A cache made without a folder is switched off: Store and Load may still be called and simply
  // fail.
  const ep::AssetCache off;
  EXPECT_FALSE(off.enabled());
  EXPECT_FALSE(off.Store("icons", 1, payload));
  EXPECT_FALSE(off.Load("icons", 1));
  EXPECT_FALSE(ep::AssetCache(dir.path(), "").enabled()) << "no build id: nothing is trusted";
  // A folder in place of which a file stands.
  WriteAll(dir.path() / "file", "x");
  EXPECT_FALSE(ep::AssetCache(dir.path() / "file", "b").Store("icons", 1, payload));
  if (::geteuid() != 0) {  // root writes anywhere
    fs::create_directories(dir.path() / "locked");
    // Listing and entering stay allowed, but without write permission no file can be created
    // inside.
    fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ep::AssetCache(dir.path() / "locked", "b").Store("icons", 1, payload));
  }
}

TEST(AssetCacheFolder, FollowsXdgCacheHomeOrHome) {
  // The values are copied into strings because setenv may invalidate the pointer getenv returned.
  const std::string savedXdg = getenv("XDG_CACHE_HOME") ? getenv("XDG_CACHE_HOME") : "";
  const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Relative paths are ignored: a relative XDG_CACHE_HOME falls back to HOME, and with a relative
  // HOME as well the result is an empty path.
  for (const Case& c : std::vector<Case>{{"/x/cache", "/home/p", "/x/cache/echopet"},
                                         {"relative", "/home/p", "/home/p/.cache/echopet"},
                                         {"", "/home/p", "/home/p/.cache/echopet"},
                                         {"", "relative", ""}}) {
    setenv("XDG_CACHE_HOME", c.xdg, 1);
    setenv("HOME", c.home, 1);
    EXPECT_EQ(ep::AssetCache::DefaultFolder().string(), c.expected) << c.xdg << " " << c.home;
  }
  setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
  // An unset variable was saved as an empty string, so it is removed again rather than left set to
  // nothing.
  if (savedXdg.empty()) unsetenv("XDG_CACHE_HOME");
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
