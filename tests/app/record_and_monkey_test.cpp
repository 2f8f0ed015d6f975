// --record writes a run's input as a scenario that replays to the same settings and log;
// --monkey walks every scene with random input and, when a rule breaks, writes the
// scenario that leads there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/prefs_store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

using eptest::RunEchopet;

namespace {

// Binary mode keeps every byte of the file as it was written, so two logs are compared without any
// newline translation in between.
std::string Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Asking rfind for position 0 matches the prefix only at the start of a line, so a game line that
// mentions "debug: " further in is kept. Each kept line gets its newline back, even a last line
// that had none.
std::string WithoutDebugLines(const std::string& log) {
  std::istringstream in(log);
  std::string kept, line;
  while (std::getline(in, line))
    if (line.rfind("debug: ", 0) != 0) kept += line + "\n";
  return kept;
}

// Reads the store a finished run left behind into a map, so that two runs' settings compare with
// one ==. The store is closed again before returning, because PrefsStore is used through static
// calls and the next caller opens another file.
std::map<std::string, int32_t> Stored(const std::string& path) {
  std::map<std::string, int32_t> values;
  EXPECT_EQ(ep::PrefsStore::Open(path), ep::PrefsStore::Opened::Saved);
  for (const auto& key : ep::PrefsStore::Keys()) values[key] = ep::PrefsStore::GetInt(key);
  ep::PrefsStore::Close();
  return values;
}

class RecordAndMonkey : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = dir.File(name);
    // The unnamed stream closes at the end of this statement, so the content is on disk before the
    // path reaches the binary that reads it.
    std::ofstream(path) << content;
    return path;
  }
  eptest::TempDir dir;
};

TEST_F(RecordAndMonkey, ARecordedRunReplaysToTheSameSettingsAndLog) {
  // A played run: a purchase, taps and a drag on the pet, a room change, the back key.
  const std::string played = Write("played.scn",
                                   "set pref MyCoins 500\n"
                                   "load MainRoom\n"
                                   "wait 30f\n"
                                   "tap @\"Bip01 Head\"\n"
                                   "wait 20f\n"
                                   "down 270 500\nmove 300 520\nwait 2f\nmove 330 540\nup 330 540\n"
                                   "click @Gym\nclick @okButton\nclick @individualOk\n"
                                   "wait 5f\n"
                                   "click @BathRoom\n"
                                   "wait 40f\n"
                                   "pause\nwait 3f\nresume\n"
                                   "key escape\n"
                                   "wait 30f\n");
  const std::string recorded = dir.File("recorded.scn");
  // Both runs get their own settings file and log in the same temporary folder. Whatever the
  // replay needs, such as the 500 starting coins, must therefore come from the recorded scenario
  // and cannot leak in from the first run's store.
  auto first = RunEchopet("--headless --script " + played + " --record " + recorded + " --prefs " +
                          dir.File("first.sqlite3") + " --log " + dir.File("first.log"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string scenario = Read(recorded);
  EXPECT_NE(scenario.find("set pref MyCoins 500"), std::string::npos) << scenario;
  EXPECT_NE(scenario.find("down "), std::string::npos) << scenario;
  EXPECT_NE(scenario.find("key escape"), std::string::npos) << scenario;

  auto replay = RunEchopet("--headless --script " + recorded + " --prefs " +
                           dir.File("replay.sqlite3") + " --log " + dir.File("replay.log"));
  ASSERT_EQ(replay.exitCode, 0) << replay.output << scenario;
  const auto stored = Stored(dir.File("first.sqlite3"));
  // 500 coins less the 200 spent leave 300. Without this check, two runs in which the purchase did
  // nothing would still have equal stores and pass.
  EXPECT_EQ(stored.at("MyCoins"), 300) << "the purchase happened";
  EXPECT_EQ(Stored(dir.File("replay.sqlite3")), stored);
  // The debug lines name the run's own files; the game's lines must match.
  EXPECT_EQ(WithoutDebugLines(Read(dir.File("replay.log"))),
            WithoutDebugLines(Read(dir.File("first.log"))));
  EXPECT_EQ(replay.output, first.output);
}

// The path exists but is a folder, so the run must refuse it with exit code 2 and say why. Two
// frames keep the run short should the option be accepted.
TEST_F(RecordAndMonkey, ARecordingOfANonFileIsRefused) {
  std::filesystem::create_directories(dir.path() / "folder");
  auto r = RunEchopet("--headless --frames 2 --record " + dir.File("folder") + " --prefs " +
                      dir.File("p.sqlite3"));
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("directory"), std::string::npos) << r.output;
}

TEST_F(RecordAndMonkey, AMonkeyWalksEveryScene) {
  // The second argument is put before the command in the shell. The cd matters because a failing
  // monkey leaves its scenario in the working folder, and timeout ends a run that hangs after 250
  // s with a nonzero code. The fixed seed asks for the same random input each time.
  auto r = RunEchopet("--headless --monkey 40 --seed 5 --prefs " + dir.File("p.sqlite3"),
                      "cd " + dir.path().string() + " && timeout 250");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("monkey: 40 events"), std::string::npos) << r.output;
  // The newline after the scene name makes the match cover the whole name, so a longer name that
  // merely starts the same way does not count.
  for (const char* scene : {"MainScene", "MainRoom", "BathRoom", "BedRoom", "Gym", "PlayGround",
                            "FairyGame", "VirtualReality"})
    EXPECT_NE(r.output.find(std::string("monkey: walking ") + scene + "\n"), std::string::npos)
        << scene;
}

TEST_F(RecordAndMonkey, ABrokenRuleEndsTheMonkeyWithAScenarioThatLeadsThere) {
  // A balance below zero breaks the first rule at once, whatever the monkey does.
  const std::string store = dir.File("broken.sqlite3");
  // The store is prepared in this process and closed before the binary opens it, so the run starts
  // with a balance of -5.
  ASSERT_EQ(ep::PrefsStore::Open(store), ep::PrefsStore::Opened::Saved);
  ep::PrefsStore::SetInt("MyCoins", -5);
  ep::PrefsStore::Close();
  auto r = RunEchopet("--headless --monkey 50 --seed 2 --prefs " + store,
                      "cd " + dir.path().string() + " && timeout 250");
  // A broken rule ends with exit code 1, which keeps it apart from the 2 given for a file that
  // cannot be used.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("monkey: the coin balance is negative: -5"), std::string::npos)
      << r.output;
  const std::string file = dir.File("echopet-monkey-failure.scn");
  ASSERT_TRUE(std::filesystem::exists(file)) << r.output;
  EXPECT_NE(r.output.find("echopet-monkey-failure.scn"), std::string::npos) << "named";
  const std::string scenario = Read(file);
  EXPECT_NE(scenario.find("set pref MyCoins -5"), std::string::npos) << scenario;
  EXPECT_NE(scenario.find("# broken after the frame above: the coin balance is negative"),
            std::string::npos)
      << scenario;
  // The replay starts from a store of its own, so the -5 read back below can only come from the
  // "set pref" line in the written scenario. Replaying ends with 0, since the scenario has only to
  // reach the broken state, not report it.
  auto replay =
      RunEchopet("--headless --script " + file + " --prefs " + dir.File("replay.sqlite3"));
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_EQ(Stored(dir.File("replay.sqlite3")).at("MyCoins"), -5);
}

}  // namespace
