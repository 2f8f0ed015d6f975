// Window tests (Xvfb in the test command): an engine drawing into a window whose GL driver
// the leak checker can account for, and reading back the frames the window showed.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "platform/backend/window_backend.h"
#include "platform/core/engine.h"
#include "platform/core/probes.h"

namespace eptest {

struct WindowShot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // rows from the top; empty when nothing could be read
};

// An engine drawing into a new window; null with the reason when there is no display.
// `window`, when given, is pointed at the window the engine owns.
inline std::unique_ptr<ep::Engine> EngineInWindow(int width, int height, std::string& error,
                                                  ep::WindowBackend** window = nullptr) {
  auto opened = ep::WindowBackend::Open(width, height, error);
  if (!opened) return nullptr;
  // Keep the GL driver mapped after the window closes, so what it holds at exit stays
  // reachable for the leak checker.
  for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  if (window) *window = opened.get();
  ep::EngineOptions options;
  options.headless = false;
  return std::make_unique<ep::Engine>(options, std::move(opened));
}

// A PNG file as rgb rows from the top.
inline WindowShot ReadPng(const std::string& path) {
  WindowShot shot;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3);
  if (data) shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 3);
  stbi_image_free(data);
  return shot;
}

// Steps one frame and reads back what the window showed.
inline WindowShot StepAndShoot(ep::Engine& engine) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("echopet-window-shot-" + std::to_string(::getpid()) + ".png"))
                               .string();
  std::string error;
  if (!engine.probes().screenshot || !engine.probes().screenshot(path, error)) {
    ADD_FAILURE() << "no screenshot: " << error;
    return {};
  }
  engine.Step();
  WindowShot shot = ReadPng(path);
  std::filesystem::remove(path);
  return shot;
}

// The distinct colours of a shot (0xRRGGBB), in the order they first appear.
inline std::vector<uint32_t> DistinctColours(const WindowShot& shot) {
  std::vector<uint32_t> seen;
  for (size_t i = 0; i + 2 < shot.rgb.size(); i += 3) {
    const uint32_t c = shot.rgb[i] << 16 | shot.rgb[i + 1] << 8 | shot.rgb[i + 2];
    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  }
  return seen;
}

// The most any channel of two shots differs, in steps of 255; 255 when their sizes differ
// or nothing was read.
inline int MostApart(const WindowShot& a, const WindowShot& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 255;
  int most = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i)
    most = std::max(most, std::abs(int(a.rgb[i]) - int(b.rgb[i])));
  return most;
}

}  // namespace eptest
