// A second GL context for a worker thread, on a hidden window of the game window's own
// formats: what the worker draws there builds the same rasterizer code the game's window
// will need, and the driver keeps that code in its disk cache for the window to find.
// It draws nothing the player sees. Made and destroyed on the main thread (SDL's video
// calls belong there); made current on the worker with Bind.
#pragma once

#include <memory>

struct SDL_Window;

namespace ep {

class SideGlContext {
 public:
  // Null when the driver refuses one. Leaves `window`'s context current on this thread.
  static std::unique_ptr<SideGlContext> Create(SDL_Window* window, void* windowContext);
  ~SideGlContext();
  SideGlContext(const SideGlContext&) = delete;
  SideGlContext& operator=(const SideGlContext&) = delete;

  // On the worker: makes the context current on the calling thread; false when it cannot.
  bool Bind();
  // On the worker, when done (also after a failed Bind): no context current on the calling
  // thread, and SDL's data for that thread freed.
  void Unbind();

 private:
  SideGlContext(SDL_Window* hidden, void* context) : hidden_(hidden), context_(context) {}
  SDL_Window* hidden_;
  void* context_;
};

}  // namespace ep
