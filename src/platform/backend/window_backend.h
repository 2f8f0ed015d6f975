// The desktop window: SDL2 with a GL 3.3 core context through libepoxy. The game keeps its
// own screen size (Screen); a window of another shape shows it letterboxed, and pointer
// positions are mapped through the bars. F11 or Alt+Enter toggles fullscreen; the
// windowed size is remembered in the settings store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/frame_pacer.h"
#include "platform/backend/letterbox.h"
#include "platform/core/backend.h"

struct SDL_Window;
struct SDL_KeyboardEvent;

namespace ep {

class WindowBackend : public Backend {
 public:
  // Null and a one-line reason when no window can be opened. The game's screen is
  // width x height; the window opens at the remembered size, else at that size.
  static std::unique_ptr<WindowBackend> Open(int width, int height, std::string& error,
                                             bool fullscreen = false);
  ~WindowBackend() override;

  bool headless() const override { return false; }
  double FrameSeconds() override;
  void Poll(Engine& engine, InputState& input) override;
  void Present() override;

  SDL_Window* window() const { return window_; }
  // The window's GL context (an SDL_GLContext).
  void* glContext() const { return glContext_; }
  int drawableWidth() const;
  int drawableHeight() const;
  // Where the game's picture sits in the drawable (the rest are bars).
  Letterbox viewport() const;
  bool fullscreen() const;
  void SetFullscreen(bool fullscreen);
  // The window's icon: square, straight-alpha RGBA8, rows top-down.
  void SetIcon(int size, const std::vector<uint8_t>& rgba);
  // The window's size in window coordinates (not the game's screen size).
  void SetWindowSize(int width, int height);
  // The SDL video driver in use ("x11", "wayland", "offscreen" ...).
  std::string videoDriver() const;
  // Writes the next drawn frame as PNG (before it is shown); failures are logged.
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  // Whether the last requested screenshot was written.
  bool lastScreenshotOk() const { return lastScreenshotOk_; }
  // Set by the renderer once it draws the frame itself; until then the backend only
  // clears the window.
  void SetRendererAttached(bool attached) { rendererAttached_ = attached; }
  // The GL driver draws on the CPU (llvmpipe and the like).
  bool softwareRenderer() const { return softwareRenderer_; }

 private:
  WindowBackend() = default;
  void ClearFrame();
  bool SaveBackBuffer(const std::string& path, std::string& error) const;
  void FollowScreenSize();
  Vec2 ToGame(int x, int y) const;
  void HandleKey(InputState& input, const SDL_KeyboardEvent& key);
  void NoteWindowResized();
  void SaveSizeWhenSettled(bool now);
  double Seconds() const;
  // Until the frame rate allows the next frame to show.
  void WaitToShow();

  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  unsigned long long lastTicks_ = 0;
  int screenRevision_ = -1;
  bool screenKeptAwake_ = true;  // SDL keeps the screen awake until told otherwise
  bool rendererAttached_ = false;
  bool softwareRenderer_ = false;
  FramePacer pacer_;
  bool sizeToSave_ = false;
  unsigned long long resizedAtTicks_ = 0;
  std::string screenshotPath_;
  bool lastScreenshotOk_ = false;
};

}  // namespace ep
