/*
 * Handles application requests and holds the game's screen state, both kept in function-local
 * statics. An address must pass a line-break and scheme check, then goes to one of three places:
 * an installed opener, the log when the engine is headless, or a spawned xdg-open. The screen part
 * keeps size, orientation and a sleep flag, and counts changes so that a reader can compare the
 * counter with the last value it saw.
 */
#include "platform/core/app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/core/config.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

extern char** environ;

namespace ep {
namespace app {
namespace {

std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool HasAllowedScheme(const std::string& address) {
  std::string lower = address.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("mailto:");
}

bool SpawnXdgOpen(const std::string& address) {
  // An argument vector, never a shell: the address cannot become a command.
  std::string program = "xdg-open";
  std::string arg = address;
  // posix_spawnp takes writable char pointers, so the two local strings back this array and must
  // outlive the call.
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    LogNotice("could not start xdg-open to open " + address);
    return false;
  }
  // xdg-open hands over and exits quickly; do not leave a zombie behind.
  int status = 0;
  // Blocks until xdg-open exits; the status is not examined, so true means only that it was
  // started.
  waitpid(pid, &status, 0);
  return true;
}

}  // namespace

void Quit() {
  if (Engine* e = Engine::TryGet()) e->RequestQuit();
}

bool OpenAddress(const std::string& address) {
  const bool unsafe = address.find_first_of("\r\n") != std::string::npos;
  if (unsafe || !HasAllowedScheme(address)) {
    Log("refused to open \"" + address + "\": only http, https and mailto addresses are opened");
    return false;
  }
  if (Opener()) return Opener()(address);
  if (Engine* e = Engine::TryGet(); e && e->headless()) {
    Log("open address: " + address);
    return true;
  }
  return SpawnXdgOpen(address);
}

void SetAddressOpener(std::function<bool(const std::string&)> opener) {
  Opener() = std::move(opener);
}

std::string EscapeUrl(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned bytes keep isalnum and the hex index in range: 0xC3 gives 12 and 3, hence "%C3".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace app

namespace {
struct ScreenState {
  int width = 540, height = 960;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool neverSleep = false;
  int revision = 0;
};
ScreenState& SS() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() {
  return SS().width;
}
int Screen::height() {
  return SS().height;
}
ScreenOrientation Screen::orientation() {
  return SS().orientation;
}
void Screen::SetOrientation(ScreenOrientation o) {
  auto& s = SS();
  // Sorting the current sides keeps a configured size: 540x960 turned to landscape becomes
  // 960x540, and repeating the call changes only the revision.
  const int longSide = std::max(s.width, s.height), shortSide = std::min(s.width, s.height);
  s.orientation = o;
  s.width = o == ScreenOrientation::Portrait ? shortSide : longSide;
  s.height = o == ScreenOrientation::Portrait ? longSide : shortSide;
  ++s.revision;
}
void Screen::SetSize(int width, int height) {
  auto& s = SS();
  // An unchanged size must not bump the revision, or followers would react to nothing.
  if (s.width == width && s.height == height) return;
  s.width = width;
  s.height = height;
  ++s.revision;
}
void Screen::SetNeverSleep(bool never) {
  SS().neverSleep = never;
}
bool Screen::neverSleep() {
  return SS().neverSleep;
}
int Screen::revision() {
  return SS().revision;
}

}  // namespace ep
