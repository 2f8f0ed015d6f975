/*
 * Runs the built game as a child process with different command lines and checks its exit code and
 * what it prints. Each test writes the scenario or config it needs into its own temporary
 * directory, adds a settings path from that same directory, and hands the string to RunEchopet.
 * The exit codes form the contract: 0 for a run that went as asked, 1 for a scenario that failed
 * or was cut off, 2 for input that is refused. Because the process boundary is real, messages are
 * matched as substrings, so wording around the checked words may change freely.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"

using eptest::CountLines;
using eptest::RunEchopet;

class CommandLine : public testing::Test {
 protected:
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path is returned, so the child process finds the full content.
  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = dir.File(name);
    std::ofstream(path) << content;
    return path;
  }
  // Starts with a space so it can be appended straight to an argument string. Runs within one test
  // share this settings file.
  std::string Prefs() const { return " --prefs " + dir.File("prefs.sqlite3"); }
  eptest::TempDir dir;
};

TEST_F(CommandLine, HeadlessRunForAFixedNumberOfFramesExitsCleanly) {
  auto r = RunEchopet("--headless --frames 120" + Prefs());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(CommandLine, BadInputIsOneLineAndExitTwo) {
  // The first two lines are valid and the doubled equals sign is on the third, so the expected
  // ":3" also checks the line count. The scenario below it is built the same way, with words where
  // tap needs numbers.
  const std::string badToml =
      Write("bad.toml", "[links]\ninstructions = \"x\"\nstore_page = = 3\n");
  const std::string badScenario = Write("bad.scn", "load MainScene\nwait 10f\ntap here there\n");
  struct Case {
    std::string args, mentions;
  };
  // The last case names the directory itself as the statistics file, so it cannot be opened for
  // writing; --frames 5 bounds that run should the path be accepted.
  const Case cases[] = {
      {"--headless --scene Attic", "Attic"},
      {"--headless --frames many", "frames"},
      {"--headless --no-such-option", "no-such-option"},
      {"--headless --config " + badToml, badToml + ":3"},
      {"--headless --script " + badScenario, badScenario + ":3"},
      {"--headless --script " + dir.File("missing.scn"), "missing.scn"},
      {"--headless --mic-file " + dir.File("missing.wav"), "missing.wav"},
      {"--headless --frames 5 --stats " + dir.File("."), "statistics file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = RunEchopet(c.args + Prefs());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(CountLines(r.output), 1) << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
  }
}

TEST_F(CommandLine, FailedExpectationExitsOneNamingItsLine) {
  const std::string scn = Write("fail.scn",
                                "# a comment\n"
                                "load MainScene\n"
                                "wait 5f\n"
                                "expect scene MainScene\n"
                                "expect scene MainRoom\n"
                                "expect scene Never\n");
  auto r = RunEchopet("--headless --script " + scn + Prefs());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("line 5"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("expect scene MainRoom"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"MainScene\""), std::string::npos) << "says what was seen";
}

TEST_F(CommandLine, ScenarioSetsAndChecksPrefsAndWalksScenes) {
  const std::string scn = Write("ok.scn",
                                "set pref MyCoins 250\n"
                                "set pref Gym missing\n"
                                "expect pref MyCoins 250\n"
                                "expect pref Gym missing\n"
                                "load MainRoom\n"
                                "wait 2f\n"
                                "expect scene MainRoom\n"
                                "expect active @MainScenePanel true\n"
                                "key escape\n"
                                "wait 0.1s\n"
                                "expect scene MainScene\n"
                                "expect active @Play true\n");
  auto r = RunEchopet("--headless --script " + scn + Prefs());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(CommandLine, BackKeyOnTheMenuQuitsAndLinesLeftUnrunFailTheScenario) {
  // The game quits at line 2; the wait and the expectation after it never run.
  const std::string scn =
      Write("quit.scn", "wait 3f\nkey escape\nwait 100f\nexpect scene MainScene\n");
  // The frame limit is only a backstop. If escape did not quit, the 3 + 100 frames of waiting
  // would finish far below 10000, the last expectation would hold, and the exit code would be 0
  // instead of 1.
  auto r = RunEchopet("--headless --frames 10000 --script " + scn + Prefs());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("line 3: wait 100f"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("not run"), std::string::npos) << r.output;
  EXPECT_EQ(CountLines(r.output), 1) << "only the failure: " << r.output;
}

TEST_F(CommandLine, HelpListsTheOptions) {
  auto r = RunEchopet("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* opt :
       {"--headless", "--scene", "--frames", "--seconds", "--script", "--prefs", "--config",
        "--mic-file", "--speaker-file", "--seed", "--screenshot", "--log", "--stats"})
    EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}

TEST_F(CommandLine, StatsPrintAtExitOrGoToAJsonFile) {
  // Here --stats is followed directly by another option, so it has no value and the figures go to
  // the terminal; a file name after it, as in the second run, sends them there instead.
  auto printed = RunEchopet("--headless --scene MainRoom --frames 30 --stats" + Prefs());
  EXPECT_EQ(printed.exitCode, 0) << printed.output;
  for (const char* line : {"frames: 30", "frame time ms: p50 ",
                           "frames over 33 ms: ", "cpu ms per frame (game thread): input ", "draw ",
                           "present ", "peak RSS MB: ", "first frame ms after start: "})
    EXPECT_NE(printed.output.find(line), std::string::npos) << line << "\n" << printed.output;

  const std::string file = dir.File("stats.json");
  auto written = RunEchopet("--headless --scene MainRoom --frames 45 --stats " + file + Prefs());
  EXPECT_EQ(written.exitCode, 0) << written.output;
  EXPECT_EQ(written.output.find("frame time ms"), std::string::npos) << "not printed as well";
  std::ifstream in(file);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The comma after 45 is part of the key text, so a count such as 450 would not match.
  for (const char* key : {"\"frames\": 45,", "\"measured_frames\": ", "\"frame_ms\": {\"p50\": ",
                          "\"frames_over_50ms\": ", "\"cpu_ms_per_frame\": {\"input\": ",
                          "\"scripts\": ", "\"process_cpu_ms_per_frame\": ", "\"peak_rss_mb\": ",
                          "\"first_frame_ms\": ", "\"long_frames\": ["})
    EXPECT_NE(json.find(key), std::string::npos) << key << "\n" << json;
  // Frames after the first second, or all 45 when the run was quicker than that.
  const auto measured = json.find("\"measured_frames\": ");
  // Must be fatal: adding 19 to npos would wrap round to 18 and the parse below would read
  // unrelated text.
  ASSERT_NE(measured, std::string::npos);
  // 19 is the length of the searched key with its quotes, colon and space; stoi then stops at the
  // comma after the number. The 15 used for peak_rss_mb is derived the same way.
  const int measuredFrames = std::stoi(json.substr(measured + 19));
  EXPECT_GE(measuredFrames, 1);
  EXPECT_LE(measuredFrames, 45);
  const auto rss = json.find("\"peak_rss_mb\": ");
  ASSERT_NE(rss, std::string::npos);
  EXPECT_GT(std::stod(json.substr(rss + 15)), 5.0) << "a real figure from the system";
}
