// The game's settings file (TOML). Every value has a built-in default.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ep {

struct Config {
  std::string bannerAdUnitId = "echopet-banner-top";
  std::string instructionsAddress = "https://echopet.example.org/how-to-play";
  std::string storePageAddress = "https://echopet.example.org/";
  std::string supportEmail = "support@echopet.example.org";
  std::string supportSubject = "echopet feedback";
  int windowWidth = 540;  // portrait; landscape swaps the two
  int windowHeight = 960;

  // The window sizes a config may ask for, in pixels per side.
  static constexpr int kMinWindowSide = 64;
  static constexpr int kMaxWindowSide = 4096;
  // Config files are small; a bigger one is refused rather than read without end.
  static constexpr size_t kMaxBytes = 64 * 1024;

  static const Config& Get();
  static void Set(Config config);
  // Reads a file; on error returns nullopt and a one-line message naming file and line.
  static std::optional<Config> Load(const std::string& path, std::string& error);
  // The same for text already read; `path` names it in messages.
  static std::optional<Config> Parse(std::string_view text, const std::string& path,
                                     std::string& error);
};

}  // namespace ep
