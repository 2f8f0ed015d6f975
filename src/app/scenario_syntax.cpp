/*
 * Turns scenario text into checked commands. Load reads the file and hands it to Parse, which
 * takes it line by line: Split cuts a line into words, CheckSyntax judges them, and the first bad
 * line ends the parse with its number. The runner later reads durations, coordinates and settings
 * with the same functions and ignores their success results, so whatever CheckSyntax accepts must
 * be readable by them.
 */
#include "app/scenario_syntax.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "app/scenario.h"
#include "platform/core/input_file.h"

namespace ep {
namespace scenario_syntax {
namespace {

// Limits of the numbers a scenario may give; anything outside is a syntax error, so a run
// never meets an overflow, an endless wait or a coordinate no screen has.
constexpr double kMaxCoordinate = 1e6;
// At 60 frames a second: 100000000 / 60 / 86400 is about 19.3 days.
constexpr double kMaxWaitFrames = 1e8;   // about 19 days of frames
constexpr double kMaxWaitSeconds = 1e6;  // about 11 days

// A stored setting is a signed 32-bit integer.
bool ParseInt(const std::string& s, int32_t& out) {
  // The whole word must be consumed, so "12x" fails, and 2147483648 fails as out of range.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool IsPrefValue(const std::string& s) {
  int32_t v;
  return s == "missing" || ParseInt(s, v);
}

}  // namespace

// Appends the words of one line; a blank or comment line adds none and still succeeds. Quotes may
// start inside a word, so @"Big Button" is the single word @Big Button. A "#" begins a comment
// only where a word would start: a#b stays whole.
bool Split(const std::string& line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
      if (line[i] == '"') {
        quoted = true;
        ++i;
        while (i < line.size() && line[i] != '"') {
          // A backslash takes the next character literally, apart from n, so \" puts a quote into
          // the word without closing it.
          if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            word += line[i] == 'n' ? '\n' : line[i];  // \n is a line break
            ++i;
            continue;
          }
          word += line[i++];
        }
        if (i >= line.size()) {
          error = "unterminated quote";
          return false;
        }
        ++i;
      } else {
        word += line[i++];
      }
    }
    // The quoted flag keeps "" as an empty word, which lets a scenario expect an empty text.
    if (!word.empty() || quoted) words.push_back(word);
  }
  return true;
}

// A finite number in [low, high]; the same reading for the syntax check and the run.
bool ParseNumber(std::string_view s, double low, double high, double& out) {
  if (s.empty() || s[0] == '+') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts "inf" and "nan", which isfinite turns away, and stops at the first
  // character it cannot use, which the end check catches.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= low &&
         out <= high;
}

// The range is checked as a double before narrowing; out is left alone on failure.
bool ParseCoordinate(const std::string& s, float& out) {
  double v;
  if (!ParseNumber(s, -kMaxCoordinate, kMaxCoordinate, v)) return false;
  out = static_cast<float>(v);
  return true;
}

// "30f" frames or "1.5s" seconds.
bool ParseDuration(const std::string& s, bool& frames, double& amount) {
  if (s.size() < 2) return false;
  const char unit = s.back();
  if (unit != 'f' && unit != 's') return false;
  frames = unit == 'f';
  // The lower bound of 0 refuses negative waits. Fractions pass for frames too, and the runner
  // cuts them: "2.5f" waits 2 frames.
  return ParseNumber(std::string_view(s).substr(0, s.size() - 1), 0,
                     frames ? kMaxWaitFrames : kMaxWaitSeconds, amount);
}

// Returns an empty string for a good command, otherwise the message to show. Needs at least one
// word. A new command or form belongs both here and in ScenarioRunner::Execute, which treats what
// reaches its end as an expect.
std::string CheckSyntax(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  // Takes either @Name as the last word or exactly two numbers; a bare "@" is refused.
  auto point = [&](size_t at) -> bool {
    if (w.size() == at + 1 && w[at].size() > 1 && w[at][0] == '@') return true;
    float x, y;
    return w.size() == at + 2 && ParseCoordinate(w[at], x) && ParseCoordinate(w[at + 1], y);
  };
  if (cmd == "set") {
    if (w.size() == 4 && w[1] == "pref" && IsPrefValue(w[3])) return "";
    return "expected: set pref KEY VALUE | set pref KEY missing (VALUE a 32-bit integer)";
  }
  if (cmd == "load") return w.size() == 2 ? "" : "expected: load SCENE";
  if (cmd == "wait") {
    bool f;
    double a;
    return w.size() == 2 && ParseDuration(w[1], f, a)
               ? ""
               : "expected: wait 30f | wait 1.5s (at most 100000000f or 1000000s)";
  }
  if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up")
    return point(1) ? "" : "expected: " + cmd + " X Y | " + cmd + " @Name (|X|, |Y| <= 1000000)";
  // An empty word is fine to index here: a std::string gives a null character at its end, which is
  // not "@".
  if (cmd == "click") return w.size() == 2 && w[1][0] == '@' ? "" : "expected: click @ButtonName";
  if (cmd == "key") return w.size() == 2 && w[1] == "escape" ? "" : "expected: key escape";
  if (cmd == "mic") return w.size() == 2 ? "" : "expected: mic FILE | mic silence";
  if (cmd == "pause" || cmd == "resume") return w.size() == 1 ? "" : "expected: " + cmd;
  if (cmd == "screenshot") return w.size() == 2 ? "" : "expected: screenshot FILE.png";
  if (cmd == "expect") {
    if (w.size() < 2) return "expected: expect log|pref|scene|active|text|playing ...";
    const std::string& what = w[1];
    if (what == "log" && w.size() == 3) return "";
    if (what == "pref" && w.size() == 4 && IsPrefValue(w[3])) return "";
    if (what == "scene" && w.size() == 3) return "";
    if (what == "active" && w.size() == 4 && w[2][0] == '@' && (w[3] == "true" || w[3] == "false"))
      return "";
    if ((what == "text" || what == "playing") && w.size() == 4 && w[2][0] == '@') return "";
    return "malformed expect; see the scenario format in README.md";
  }
  return "unknown command \"" + Printable(cmd) + "\"";
}

// "missing" would come out as 0, so callers test for that word first.
int32_t PrefValue(const std::string& s) {
  int32_t v = 0;
  ParseInt(s, v);
  return v;
}

}  // namespace scenario_syntax

using namespace scenario_syntax;

std::optional<Scenario> Scenario::Parse(const std::string& text, const std::string& fileName,
                                        std::string& error) {
  Scenario s;
  // A byte-order mark that some editors write, and Windows line ends, are not commands.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string line;
  // Blank and comment lines are counted too, so n is the line number an editor shows.
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScenarioCommand c;
    c.line = n;
    c.source = line;
    std::string why;
    if (!Split(line, c.words, why)) {
      error = fileName + ":" + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    // Every stored command therefore has a words[0], which CheckSyntax and the runner read
    // unchecked.
    if (c.words.empty()) continue;
    why = CheckSyntax(c.words);
    if (!why.empty()) {
      error = fileName + ":" + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    s.commands.push_back(std::move(c));
  }
  return s;
}

std::optional<Scenario> Scenario::Load(const std::string& path, std::string& error) {
  const auto text = ReadInputFile(path, kMaxScenarioBytes, "scenario", error);
  if (!text) return std::nullopt;
  auto scenario = Parse(*text, path, error);
  // "tests/a.txt" gives the folder "tests"; a bare "a.txt" gives an empty one, and file names are
  // then used as written. Parse by itself leaves the folder empty.
  if (scenario) scenario->folder = std::filesystem::path(path).parent_path().string();
  return scenario;
}

}  // namespace ep
