// The command line's sound options, through the real binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_test_support.h"

namespace {

// The exit code stays at -1 when the process could not be started or did not exit normally, so it
// cannot be mistaken for one of the codes the tests expect.
struct Outcome {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

Outcome RunEchopet(const std::string& args) {
  Outcome r;
  const std::string cmd = std::string(ECHOPET_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // A line longer than the buffer arrives in pieces of up to 511 characters, which += joins again.
  // The pipe is read to its end before pclose, so the program can finish writing before its status
  // is collected.
  char buffer[512];
  while (fgets(buffer, sizeof buffer, p)) r.output += buffer;
  const int status = pclose(p);
  // WEXITSTATUS has a meaning only when WIFEXITED holds, hence the test before it.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The shell's "command -v" returns 0 when it finds the tool, which lets tests skip what depends on
// programs that may not be installed.
bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int Lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(AudioCommandLine, MicFileTakesASpokenWav) {
  if (!Have("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
  ep::testing::ScratchDir dir("cli-voice");
  const std::string wav = dir.File("hello.wav");
  ASSERT_EQ(std::system(("espeak-ng -w " + wav + " \"hello there\"").c_str()), 0);
  const Outcome r = RunEchopet("--headless --mic-file " + wav + " --frames 300");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(AudioCommandLine, MicFileThatIsNoSoundFailsWithOneLine) {
  ep::testing::ScratchDir dir("cli-bad");
  const std::string text = dir.File("renamed.wav");
  std::ofstream(text) << "just some text\n";
  // One file exists but holds text, the other does not exist. Both must give exit code 2 and a
  // single line that names the file, so the user sees which path was wrong.
  for (const std::string& file : {text, dir.File("missing.wav")}) {
    const Outcome r = RunEchopet("--headless --mic-file " + file + " --frames 10");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(Lines(r.output), 1) << r.output;
    EXPECT_NE(r.output.find(file), std::string::npos) << r.output;
  }
}

TEST(AudioCommandLine, SpeakerFileIsAWavOfTheWholeRun) {
  ep::testing::ScratchDir dir("cli-speakers");
  const std::string out = dir.File("out.wav");
  const Outcome r = RunEchopet("--headless --frames 60 --speaker-file " + out);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string error;
  auto clip = ep::AudioClip::Load(out, error);
  ASSERT_TRUE(clip) << error;
  // Each frame adds 800 samples, so 60 frames give 48000, exactly one second at 48000 Hz. A run
  // that dropped or doubled a frame's sound would miss this number.
  EXPECT_EQ(clip->samples(), 60 * 800);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 48000);
  // Where soxi is installed, it counts the samples as a second reader, so the length does not rest
  // on AudioClip alone.
  if (Have("soxi")) {
    FILE* p = popen(("soxi -s " + out + " 2>/dev/null").c_str(), "r");
    char line[64] = {};
    ASSERT_TRUE(p && fgets(line, sizeof line, p));
    pclose(p);
    EXPECT_EQ(std::stol(line), 60 * 800);
  }
  // The parent folder does not exist, so the file cannot be created, and the error must name the
  // path.
  const Outcome bad =
      RunEchopet("--headless --frames 1 --speaker-file " + dir.File("no/dir/x.wav"));
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("no/dir/x.wav"), std::string::npos) << bad.output;
}

TEST(AudioCommandLine, ScenarioMicCommandFeedsTheMicrophone) {
  ep::testing::ScratchDir dir("cli-scenario");
  const std::string tone = dir.File("tone.wav");
  ep::testing::WriteWav(tone, ep::testing::Sine(200, 22050, 22050), 22050, 1);
  const std::string good = dir.File("good.scn");
  // The microphone hears the tone for ten frames and is then set back to silence, so both forms of
  // the mic command run in one scenario.
  std::ofstream(good) << "mic " << tone << "\nwait 10f\nmic silence\nwait 2f\n";
  const Outcome ok = RunEchopet("--headless --script " + good);
  EXPECT_EQ(ok.exitCode, 0) << ok.output;

  const std::string bad = dir.File("bad.scn");
  std::ofstream(bad) << "wait 2f\nmic " << dir.File("missing.wav") << "\n";
  const Outcome failed = RunEchopet("--headless --script " + bad);
  // A file that cannot be used is exit 2, as it is for --mic-file.
  EXPECT_EQ(failed.exitCode, 2) << failed.output;
  EXPECT_NE(failed.output.find("missing.wav"), std::string::npos) << failed.output;
}

TEST(AudioCommandLine, ABadSoundFileIsExitTwoBothWays) {
  ep::testing::ScratchDir dir("cli-bad-sound");
  const std::string junk = dir.File("junk.wav");
  // The text begins with RIFF as a real WAV does, but no valid sound data follows. A reader that
  // looked only at the first four bytes would accept it.
  std::ofstream(junk) << "RIFF....WAVEfmt this is not sound";
  const std::string scn = dir.File("mic.scn");
  std::ofstream(scn) << "wait 2f\nmic junk.wav\n";
  for (const std::string& args :
       {"--headless --frames 5 --mic-file " + junk, "--headless --script " + scn}) {
    // The loop shares its expectations between both ways of naming the file, so the trace tells
    // which command line failed.
    SCOPED_TRACE(args);
    const Outcome r = RunEchopet(args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("junk.wav"), std::string::npos) << r.output;
  }
}

}  // namespace
