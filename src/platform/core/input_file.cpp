/*
 * Loads a whole file into memory under a size cap and words each failure for the user. The path is
 * checked for its file type first, then opened and read in one go. Paths pass through Printable
 * before they enter a message, so odd bytes cannot break up the line.
 */
#include "platform/core/input_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace ep {
namespace fs = std::filesystem;

std::string NotARegularFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular) return "";
  if (st.type() == fs::file_type::directory) return "it is a directory";
  return "it is not a regular file";
}

std::optional<std::string> ReadInputFile(const std::string& path, std::size_t maxBytes,
                                         const std::string& what, std::string& error) {
  const std::string prefix = "cannot read " + what + " " + Printable(path, 200) + ": ";
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || st.type() == fs::file_type::not_found) {
    error = prefix + "no such file";
    return std::nullopt;
  }
  // Checked before the open, because opening a FIFO for reading blocks until a writer turns up.
  if (const std::string why = NotARegularFile(path); !why.empty()) {
    error = prefix + why;
    return std::nullopt;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = prefix + "permission denied";
    return std::nullopt;
  }
  // Read one byte past the cap so a file that grows while we read is caught as well.
  std::string text(maxBytes + 1, '\0');
  f.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early, so gcount gives the real length. With a
  // cap of 1024, a 1024-byte file passes and a longer one fills all 1025 bytes and is refused.
  text.resize(static_cast<std::size_t>(f.gcount()));
  if (text.size() > maxBytes) {
    error = prefix + "larger than " + std::to_string(maxBytes / 1024) + " KiB";
    return std::nullopt;
  }
  return text;
}

std::string Printable(std::string_view text, std::size_t maxChars) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The limit counts escaped output and is tested before each input byte. An escape can
    // overshoot it: 59 characters plus \x0a make 63, and the dots come after that.
    if (out.size() >= maxChars) {
      out += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace ep
