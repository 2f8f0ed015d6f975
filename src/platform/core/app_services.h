// Application services: quit, pause, opening addresses, URL escaping, the screen.
#pragma once

#include <functional>
#include <string>

namespace ep {

enum class ScreenOrientation { Portrait, Landscape };

namespace app {

void Quit();
// Opens an http, https or mailto address with the desktop's handler (xdg-open, no shell).
// Anything else is refused with a log line. Returns whether it was handed over.
bool OpenAddress(const std::string& address);
// Replaces how addresses are opened (tests, headless runs); null restores xdg-open.
void SetAddressOpener(std::function<bool(const std::string&)> opener);
// Escapes a text for a URL query value; a space becomes "+".
std::string EscapeUrl(const std::string& text);

}  // namespace app

class Screen {
 public:
  static int width();
  static int height();
  static ScreenOrientation orientation();
  // Portrait is 540x960 (scaled to the configured size), landscape the same turned.
  static void SetOrientation(ScreenOrientation orientation);
  static void SetSize(int width, int height);  // the backend reports the real size
  static void SetNeverSleep(bool never);
  static bool neverSleep();
  // Bumped whenever size or orientation changes, so the window can follow.
  static int revision();
};

}  // namespace ep
