// The game's settings file (TOML). Every value has a built-in default.
#pragma once

#include <optional>
#include <string>

namespace ep {

struct Config {
  std::string bannerAdUnitId = "echopet-banner-top";
  std::string instructionsAddress = "https://echopet.example.org/how-to-play";
  std::string storePageAddress = "https://echopet.example.org/";
  std::string supportEmail = "support@echopet.example.org";
  std::string supportSubject = "echopet feedback";
  int windowWidth = 540;  // portrait; landscape swaps the two
  int windowHeight = 960;

  static const Config& Get();
  static void Set(Config config);
  // Reads a file; on error returns nullopt and a one-line message naming file and line.
  static std::optional<Config> Load(const std::string& path, std::string& error);
};

}  // namespace ep
