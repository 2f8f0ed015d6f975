// A window start on a machine without display, sound card, sound server or microphone:
// the terminal shows one line of ours for each missing thing and nothing from the
// libraries underneath; --verbose and the log file tell what was chosen and what the
// libraries said.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// The binary in a bare environment: no X or Wayland display, no runtime directory (so no
// sound server can be found) and an ALSA configuration that knows no card, so the outcome
// is the same on a machine that has one.
std::vector<std::string> StderrLines(const eptest::TempDir& dir, const std::string& extraEnv,
                                     const std::string& args) {
  const std::string alsaConfig = dir.File("asound.conf");
  std::ofstream(alsaConfig) << "# no cards\n";
  // Under the sanitizers, the off-screen GL driver is unloaded at exit with a few hundred
  // bytes still held, which the leak checker reports on stderr; these runs are about the
  // terminal's lines (the game's own leaks are checked by every other test).
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string sanitizer =
      "ASAN_OPTIONS=" + std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0 ";
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u PULSE_SERVER "
      "-u PULSE_RUNTIME_PATH -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER " +
      sanitizer + "ALSA_CONFIG_PATH=" + alsaConfig + " " + extraEnv + " " + ECHOPET_BINARY + " " +
      args + " --prefs " + dir.File("prefs.sqlite3") + " 2>&1 >/dev/null";
  std::string output;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return {};
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
  EXPECT_EQ(pclose(p), 0) << output;
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsEnds(const std::string& line, const std::string& start, const std::string& end) {
  return line.starts_with(start) && line.ends_with(end);
}

const std::string kNoDisplay =
    "no display found: drawing off-screen (screenshots work; use --headless to run without a "
    "window)";
// Present when the off-screen GL is Mesa's software rasterizer (no GPU on the machine).
bool IsSoftwareGl(const std::string& line) {
  return StartsEnds(line, "no graphics acceleration: drawing with software OpenGL (",
                    "); the game may run slower");
}

std::vector<std::string> WithoutSoftwareGl(std::vector<std::string> lines) {
  std::erase_if(lines, IsSoftwareGl);
  return lines;
}

TEST(QuietStart, MenuWithoutDisplayOrSoundShowsOnlyOurLines) {
  eptest::TempDir dir;
  const auto lines = WithoutSoftwareGl(StderrLines(dir, "", "--frames 20"));
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], kNoDisplay);
  EXPECT_TRUE(StartsEnds(lines[1], "no sound output device (ALSA: ", "): the game plays silently"))
      << lines[1];
}

TEST(QuietStart, RoomWithoutMicrophoneSaysSoOnce) {
  eptest::TempDir dir;
  const auto lines = WithoutSoftwareGl(StderrLines(dir, "", "--scene MainRoom --frames 20"));
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], kNoDisplay);
  EXPECT_TRUE(StartsEnds(lines[1], "no sound output device (", "): the game plays silently"));
  EXPECT_TRUE(StartsEnds(lines[2], "no microphone (", "): the pet cannot hear you")) << lines[2];
}

TEST(QuietStart, AnAbsentAudioDriverIsOneLine) {
  eptest::TempDir dir;
  const auto lines = WithoutSoftwareGl(StderrLines(dir, "SDL_AUDIODRIVER=nosuch", "--frames 20"));
  const std::vector<std::string> expected = {
      kNoDisplay, "no sound system (Audio target 'nosuch' not available): the game plays silently"};
  EXPECT_EQ(lines, expected);
}

TEST(QuietStart, VerboseAndTheLogFileTellWhatWasChosen) {
  eptest::TempDir dir;
  const std::string log = dir.File("run.log");
  std::vector<std::string> lines = StderrLines(dir, "", "--verbose --frames 5 --log " + log);
  std::ifstream in(log);
  std::vector<std::string> logged;
  for (std::string line; std::getline(in, line);) logged.push_back(line);
  for (const std::vector<std::string>* seen : {&lines, &logged}) {
    auto has = [&](const std::string& text) {
      return std::any_of(seen->begin(), seen->end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("debug: settings: " + dir.File("prefs.sqlite3")));
    EXPECT_TRUE(has("debug: video driver: offscreen"));
    EXPECT_TRUE(has("debug: OpenGL: "));
    EXPECT_TRUE(has("debug: sound drivers to try: alsa"));
    EXPECT_TRUE(has("debug: ALSA lib "));  // the library's own words, kept
    EXPECT_TRUE(has(kNoDisplay));
  }
  // Without --verbose the log file still has them; the terminal does not.
  const auto quiet = StderrLines(dir, "", "--frames 5 --log " + log);
  EXPECT_TRUE(std::none_of(quiet.begin(), quiet.end(),
                           [](const std::string& l) { return l.starts_with("debug: "); }));
  std::ifstream again(log);
  std::stringstream text;
  text << again.rdbuf();
  EXPECT_NE(text.str().find("debug: ALSA lib "), std::string::npos);
}

}  // namespace
