// Reading files that a person hands the game (scenarios, configs): only regular files, and
// only up to a size, so a FIFO, a device or a directory is a clear error, never a hang.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ep {

// The whole file, or nullopt and "cannot read WHAT PATH: reason".
std::optional<std::string> ReadInputFile(const std::string& path, std::size_t maxBytes,
                                         const std::string& what, std::string& error);

// Empty when `path` is absent or a regular file; otherwise why it cannot be used as one.
std::string NotARegularFile(const std::string& path);

// A word from outside made safe to echo in one line: control bytes and quotes escaped,
// long text cut short with "...".
std::string Printable(std::string_view text, std::size_t maxChars = 60);

}  // namespace ep
