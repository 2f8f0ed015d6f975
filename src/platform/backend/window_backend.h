// The desktop window: SDL2 with a GL 3.3 core context through libepoxy.
#pragma once

#include <memory>
#include <string>

#include "platform/core/backend.h"

struct SDL_Window;

namespace ep {

class WindowBackend : public Backend {
 public:
  // Null and a one-line reason when no window can be opened.
  static std::unique_ptr<WindowBackend> Open(int width, int height, std::string& error);
  ~WindowBackend() override;

  bool headless() const override { return false; }
  double FrameSeconds() override;
  void Poll(Engine& engine, InputState& input) override;
  void Present() override;

  SDL_Window* window() const { return window_; }
  int drawableWidth() const;
  int drawableHeight() const;
  // The SDL video driver in use ("x11", "wayland", "offscreen" ...).
  std::string videoDriver() const;
  // Writes the next drawn frame as PNG (before it is shown); failures are logged.
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  // Whether the last requested screenshot was written.
  bool lastScreenshotOk() const { return lastScreenshotOk_; }
  // Set by the renderer once it draws the frame itself; until then the backend only
  // clears the window.
  void SetRendererAttached(bool attached) { rendererAttached_ = attached; }

 private:
  WindowBackend() = default;
  void ClearFrame();
  bool SaveBackBuffer(const std::string& path, std::string& error) const;
  void FollowScreenSize();

  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  unsigned long long lastTicks_ = 0;
  int screenRevision_ = -1;
  bool screenKeptAwake_ = true;  // SDL keeps the screen awake until told otherwise
  bool rendererAttached_ = false;
  std::string screenshotPath_;
  bool lastScreenshotOk_ = false;
};

}  // namespace ep
