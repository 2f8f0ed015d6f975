#include "platform/core/config.h"

#include <toml++/toml.h>

namespace ep {
namespace {
Config& Current() {
  static Config config;
  return config;
}
}  // namespace

const Config& Config::Get() {
  return Current();
}
void Config::Set(Config config) {
  Current() = std::move(config);
}

std::optional<Config> Config::Load(const std::string& path, std::string& error) {
  toml::table table;
  try {
    table = toml::parse_file(path);
  } catch (const toml::parse_error& e) {
    const auto& where = e.source().begin;
    error = path + ":" + std::to_string(where.line) + ": " + std::string(e.description());
    return std::nullopt;
  }
  Config c;
  auto text = [&](const char* section, const char* key, std::string& out) {
    if (auto v = table[section][key].value<std::string>()) out = *v;
  };
  text("ads", "banner_unit_id", c.bannerAdUnitId);
  text("links", "instructions", c.instructionsAddress);
  text("links", "store_page", c.storePageAddress);
  text("support", "email", c.supportEmail);
  text("support", "subject", c.supportSubject);
  if (auto w = table["window"]["width"].value<int>()) c.windowWidth = *w;
  if (auto h = table["window"]["height"].value<int>()) c.windowHeight = *h;
  if (c.windowWidth < 64 || c.windowHeight < 64) {
    error = path + ": window width and height must be at least 64";
    return std::nullopt;
  }
  return c;
}

}  // namespace ep
