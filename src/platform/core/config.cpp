#include "platform/core/config.h"

// toml++ checks some of its parser's inner assumptions with assert() (and tells the
// optimiser to assume them in release builds); a malformed file can break them. Its
// parser reports those inputs as errors by itself, so the checks go in every flavour and
// malformed input is an error everywhere.
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSERT
#define TOML_ASSERT(expr) static_assert(true)
#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT_ASSUME(expr) static_assert(true)
#include <toml++/toml.h>

#include "platform/core/input_file.h"

namespace ep {
namespace {

Config& Current() {
  static Config config;
  return config;
}

// Reads the known keys of a parsed file; the first problem is returned as its message.
class Reader {
 public:
  Reader(const toml::table& table, const std::string& path) : table_(table), path_(path) {}

  void Text(const char* section, const char* key, std::string& out) {
    const toml::node* n = Find(section, key);
    if (!n) return;
    if (auto v = n->value_exact<std::string>())
      out = *v;
    else
      Problem(*n, std::string(section) + "." + key + " must be a string in quotes");
  }

  void Integer(const char* section, const char* key, int low, int high, int& out) {
    const toml::node* n = Find(section, key);
    if (!n) return;
    const std::string name = std::string(section) + "." + key;
    const auto v = n->value_exact<int64_t>();
    if (!v)
      Problem(*n, name + " must be a whole number");
    else if (*v < low || *v > high)
      Problem(*n, name + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    else
      out = static_cast<int>(*v);
  }

  const std::string& error() const { return error_; }

 private:
  const toml::node* Find(const char* section, const char* key) {
    const toml::node* s = table_.get(section);
    if (!s) return nullptr;
    if (!s->is_table()) {
      Problem(*s, std::string("[") + section + "] must be a table");
      return nullptr;
    }
    return s->as_table()->get(key);
  }

  void Problem(const toml::node& n, const std::string& message) {
    if (error_.empty())
      error_ = path_ + ":" + std::to_string(n.source().begin.line) + ": " + message;
  }

  const toml::table& table_;
  const std::string& path_;
  std::string error_;
};

}  // namespace

const Config& Config::Get() {
  return Current();
}
void Config::Set(Config config) {
  Current() = std::move(config);
}

std::optional<Config> Config::Load(const std::string& path, std::string& error) {
  const auto text = ReadInputFile(path, kMaxBytes, "config", error);
  if (!text) return std::nullopt;
  return Parse(*text, path, error);
}

std::optional<Config> Config::Parse(std::string_view text, const std::string& path,
                                    std::string& error) {
  toml::table table;
  try {
    table = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    error =
        path + ":" + std::to_string(e.source().begin.line) + ": " + Printable(e.description(), 200);
    return std::nullopt;
  }
  Config c;
  Reader read(table, path);
  read.Text("ads", "banner_unit_id", c.bannerAdUnitId);
  read.Text("links", "instructions", c.instructionsAddress);
  read.Text("links", "store_page", c.storePageAddress);
  read.Text("support", "email", c.supportEmail);
  read.Text("support", "subject", c.supportSubject);
  read.Integer("window", "width", kMinWindowSide, kMaxWindowSide, c.windowWidth);
  read.Integer("window", "height", kMinWindowSide, kMaxWindowSide, c.windowHeight);
  if (!read.error().empty()) {
    error = read.error();
    return std::nullopt;
  }
  return c;
}

}  // namespace ep
