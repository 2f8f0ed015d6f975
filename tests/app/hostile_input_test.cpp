// What a careless or hostile person may hand the command line: numbers out of range,
// FIFOs and directories for files, malformed configs, odd scenario bytes. Each is one
// line and exit 2 (or runs), never a crash, a hang or silence.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/run_binary.h"
#include "support/temp_dir.h"

using eptest::CountLines;
using eptest::RunEchopet;

namespace {

// Every run here must end by itself; `timeout` turns a hang into exit 124.
const std::string kWithin = "timeout 250";

class HostileInput : public testing::Test {
 protected:
  // Binary mode writes the bytes exactly as given, which the tests with carriage returns and
  // control bytes depend on. An existing file of the same name is replaced, so loops can reuse one
  // name.
  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // No process opens the writing end, so a plain open for reading would block. A game that opened
  // the pipe without checking its type first would therefore hang until the timeout ends it.
  std::string Fifo(const std::string& name) {
    const std::string path = dir.File(name);
    mkfifo(path.c_str(), 0600);
    return path;
  }
  std::string Prefs() const { return " --prefs " + dir.File("prefs.sqlite3"); }
  eptest::TempDir dir;
};

struct Case {
  std::string args, mentions;
};

// The checks do not abort the test, so a wrong exit code still lets the line count and the text be
// compared, and a loop goes on to its next case. The trace names the arguments in any failure.
void ExpectOneLineExitTwo(const Case& c, const std::string& prefs) {
  SCOPED_TRACE(c.args);
  auto r = RunEchopet(c.args + prefs, kWithin);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_EQ(CountLines(r.output), 1) << r.output;
  EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
}

TEST_F(HostileInput, ScenarioNumbersMustBeFiniteAndInRange) {
  // Values sit just past a limit where they can. 1e39 fits a double but not a float, whose maximum
  // is about 3.4e38. 4294967396 is 2^32 + 100, so cutting it to 32 bits would quietly store 100.
  // In "infs" and "nans" the final s is the seconds suffix after inf and nan.
  const std::pair<const char*, const char*> lines[] = {
      {"tap 1e39 0", "tap X Y"},
      {"tap 0 -1e39", "tap X Y"},
      {"down nan 5", "down X Y"},
      {"wait 9223372036854775000f", "wait 30f"},
      {"wait 1e300f", "wait 30f"},
      {"wait infs", "wait 30f"},
      {"wait nans", "wait 30f"},
      {"wait -1f", "wait 30f"},
      {"set pref MyCoins 4294967396", "set pref KEY VALUE"},
      {"set pref MyCoins -2147483649", "set pref KEY VALUE"},
  };
  // The 1100f wait ahead of the tested line matters: 9223372036854775000 by itself fits a signed
  // 64-bit integer with 807 to spare, but a running total of both waits would overflow it.
  for (const auto& [line, mentions] : lines) {
    const std::string scn =
        Write("n.scn", "load MainScene\nwait 1100f\n" + std::string(line) + "\n");
    ExpectOneLineExitTwo({"--headless --script " + scn, scn + ":3: expected: " + mentions},
                         Prefs());
  }
  // 2147483648 is one more than a signed 32-bit integer holds. An expect line reports this with
  // its own message, not with the "expected:" form used above.
  const std::string scn = Write("e.scn", "load MainScene\nexpect pref MyCoins 2147483648\n");
  ExpectOneLineExitTwo({"--headless --script " + scn, scn + ":2: malformed expect"}, Prefs());
}

TEST_F(HostileInput, TinyNumbersBigWaitsAndTheLargestSettingRun) {
  // 1e-46 is below half the smallest float, so it rounds to zero; the underflow has to be accepted
  // as a coordinate and not refused like the overflowing 1e39. The setting is the largest signed
  // 32-bit value and must read back unchanged.
  const std::string scn = Write("ok.scn",
                                "set pref MyCoins 2147483647\n"
                                "load MainScene\n"
                                "tap 1e-46 5\n"
                                "wait 2f\n"
                                "expect pref MyCoins 2147483647\n"
                                "wait 100000000f\n");
  // The longest wait is taken; --frames ends the run long before it.
  auto r = RunEchopet("--headless --frames 120 --script " + scn + Prefs(), kWithin);
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(HostileInput, ByteOrderMarkAndWindowsLineEndsAreRead) {
  const std::string head = "\xEF\xBB\xBFload MainScene\r\nwait 2f\r\nexpect scene MainScene\r\n";
  const std::string ok = Write("bom.scn", head);
  auto r = RunEchopet("--headless --script " + ok + Prefs(), kWithin);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // A failing line is echoed without its line end.
  const std::string failing = Write("bom-fail.scn", head + "expect scene MainRoom\r\n");
  r = RunEchopet("--headless --script " + failing + Prefs(), kWithin);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // The " --" has to follow MainRoom directly; a carriage return kept from the file would sit
  // between them and break the match.
  EXPECT_NE(r.output.find("line 4: expect scene MainRoom --"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find('\r'), std::string::npos);
}

TEST_F(HostileInput, ErrorLinesEscapeControlBytesAndCutLongWords) {
  // \x1b[2J is the terminal sequence that clears the screen. The message has to show it as the
  // visible characters \x1b, so printing the offending word cannot act on the terminal.
  const std::string scn =
      Write("ctl.scn", "load MainScene\nbe\x01\x1b[2Jep " + std::string(100000, 'x') + "\n");
  const std::string longWord = Write("long.scn", std::string(100000, 'y') + "\n");
  for (const auto& [file, mentions] : {std::pair{scn, std::string("be\\x01\\x1b[2Jep")},
                                       std::pair{longWord, std::string("yyy...")}}) {
    auto r = RunEchopet("--headless --script " + file + Prefs(), kWithin);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(CountLines(r.output), 1);
    // The limit covers the whole message including the file path, while each script contains a run
    // of 100000 letters; echoing that run uncut would exceed it many times over.
    EXPECT_LT(r.output.size(), 400u) << "cut short";
    EXPECT_EQ(r.output.find('\x01'), std::string::npos);
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    EXPECT_NE(r.output.find(mentions), std::string::npos) << r.output;
  }
}

TEST_F(HostileInput, FilesMustBeRegularAndScenariosSmall) {
  std::filesystem::create_directories(dir.path() / "folder");
  const std::string folder = dir.File("folder");
  // 2 << 20 is 2097152 bytes, or 2048 KiB, twice the limit. The text is one long comment line, so
  // size is the sole reason to refuse it.
  const std::string huge = Write("huge.scn", std::string(2 << 20, '#'));
  // The pipes are created while this table is built, before the first run. /dev/zero never reaches
  // an end, so reading it whole would not finish. NaN needs its own case because it compares false
  // with every number, and a bare "less than zero" test would let it through.
  const Case cases[] = {
      {"--headless --script " + folder, "directory"},
      {"--headless --config " + folder, "directory"},
      {"--headless --script " + Fifo("s.fifo"), "not a regular file"},
      {"--headless --config " + Fifo("c.fifo"), "not a regular file"},
      {"--headless --frames 5 --log " + Fifo("l.fifo"), "not a regular file"},
      {"--headless --frames 5 --mic-file " + Fifo("m.fifo"), "not a regular file"},
      {"--headless --script /dev/zero", "not a regular file"},
      {"--headless --script " + huge, "larger than 1024 KiB"},
      {"--headless --seconds nan", "--seconds"},
      {"--headless --seconds inf", "--seconds"},
      {"--headless --seconds -1", "--seconds"},
      {"--headless --frames -5", "--frames"},
  };
  for (const Case& c : cases) ExpectOneLineExitTwo(c, Prefs());
}

TEST_F(HostileInput, ScenarioMicOnAFifoIsExitTwo) {
  Fifo("ear.fifo");
  // The pipe is named without its folder. The expected message can appear just when that name is
  // resolved to the pipe in the test directory, where the scenario also lies. Since the mic line
  // follows a wait, this covers a file that is named by a scenario step and not by an option.
  const std::string scn = Write("mic.scn", "load MainScene\nwait 2f\nmic ear.fifo\nwait 2f\n");
  auto r = RunEchopet("--headless --script " + scn + Prefs(), kWithin);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
}

TEST_F(HostileInput, EveryConfigErrorIsFileLineMessage) {
  struct ConfigCase {
    std::string toml;
    int line;
    std::string mentions;
  };
  const ConfigCase cases[] = {
      {"[=x]\n", 1, ""},
      {"[window]\nwidth = \"x\"\n", 2, "window.width must be a whole number"},
      {"[window]\nheight = 2147483648\n", 2, "window.height must be from 64 to 4096"},
      {"[window]\nwidth = \"540\"\n", 2, "window.width must be a whole number"},
      {"[window]\nwidth = nan\n", 2, "window.width must be a whole number"},
      {"[window]\nwidth = 540.0\n", 2, "window.width must be a whole number"},
      {"[window]\nheight = [960]\n", 2, "window.height must be a whole number"},
      {"[window]\n\nwidth = 100000\n", 3, "window.width must be from 64 to 4096"},
      {"[window]\nwidth = 16384\nheight = 16384\n", 2, "window.width must be from 64 to 4096"},
      {"[window]\nwidth = 63\n", 2, "window.width must be from 64 to 4096"},
      {"window = 3\n", 1, "[window] must be a table"},
      {"[links]\ninstructions = 42\n", 2, "links.instructions must be a string"},
      {"[support]\nemail = true\n", 2, "support.email must be a string"},
  };
  for (const ConfigCase& c : cases) {
    const std::string file = Write("c.toml", c.toml);
    ExpectOneLineExitTwo({"--headless --frames 1 --config " + file,
                          file + ":" + std::to_string(c.line) + ": " + c.mentions},
                         Prefs());
  }
}

TEST_F(HostileInput, TheWindowRangeItselfIsAccepted) {
  // Both ends of the range are inclusive: 64 is accepted here while 63 is refused in the test
  // above.
  const std::string file = Write("ok.toml", "[window]\nwidth = 64\nheight = 4096\n");
  auto r = RunEchopet("--headless --frames 2 --config " + file + Prefs(), kWithin);
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The path is passed directly instead of through Prefs(), since the settings path is itself the
// bad input. A directory holding a file and a pipe both have to be refused by name.
TEST_F(HostileInput, APrefsPathThatIsNoFileIsRefusedAndNothingMoved) {
  std::filesystem::create_directories(dir.path() / "store");
  std::ofstream(dir.path() / "store" / "keep.txt") << "mine";
  const std::string fifo = Fifo("store.fifo");
  for (const std::string& path : {dir.File("store"), fifo}) {
    SCOPED_TRACE(path);
    auto r = RunEchopet("--headless --frames 2 --prefs " + path, kWithin);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(CountLines(r.output), 1) << r.output;
    EXPECT_NE(r.output.find(path), std::string::npos) << r.output;
  }
  // An entry with "damaged" in its name would show that the refused path had been set aside as a
  // broken store.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "store"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "store" / "keep.txt"));
}

TEST_F(HostileInput, WithoutHomeOrDataHomeTheStoreIsRefusedClearly) {
  // A relative XDG_DATA_HOME is invalid under the XDG base directory rules, so it has to count as
  // unset. Prefs() is left out because it would bypass the default location under test.
  for (const std::string& env : {std::string("env -u HOME -u XDG_DATA_HOME"),
                                 std::string("env -u HOME XDG_DATA_HOME=relative/dir")}) {
    SCOPED_TRACE(env);
    // env comes before timeout in the prefix, so the changed environment passes through timeout to
    // the game.
    auto r = RunEchopet("--headless --frames 2", env + " " + kWithin);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--prefs"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists("relative/dir/echopet")) << "nothing under the cwd";
  }
}

TEST_F(HostileInput, ExpectationsAboutUnknownNamesFail) {
  // Both true and false are tried: if an unknown name were treated as an inactive object, the
  // false line would pass and hide a misspelt name in a scenario.
  const std::string lines[] = {
      "expect active @Nobody false",
      "expect active @Nobody true",
      "expect text @Nobody \"x\"",
      "expect playing @Nobody \"Idle\"",
  };
  for (const std::string& line : lines) {
    const std::string scn = Write("u.scn", "load MainRoom\nwait 2f\n" + line + "\n");
    auto r = RunEchopet("--headless --script " + scn + Prefs(), kWithin);
    SCOPED_TRACE(line);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("line 3"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no object named \"Nobody\""), std::string::npos) << r.output;
  }
  // Inactive objects, and objects the scene had and destroyed, are known.
  const std::string known = Write("k.scn",
                                  "load MainRoom\nwait 2f\n"
                                  "expect active @popUpPanel false\n"
                                  "click @GetCoins\nwait 2f\nexpect active @coinsBoard true\n"
                                  "click @Cancel\nwait 2f\nexpect active @coinsBoard false\n");
  // Exit 0 needs all three active checks to hold: popUpPanel is inactive from the start, and
  // coinsBoard turns true after the first click and false after Cancel. Each click gets two frames
  // to take effect.
  auto r = RunEchopet("--headless --script " + known + Prefs(), kWithin);
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
