#include "platform/backend/side_gl_context.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace ep {

std::unique_ptr<SideGlContext> SideGlContext::Create(SDL_Window* window, void* windowContext) {
  if (!window || !windowContext) return nullptr;
  // The GL attributes set for the game's window still hold, so this window gets its
  // formats (colour, depth, stencil).
  SDL_Window* hidden =
      SDL_CreateWindow("echopet side", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!hidden) {
    LogDebug(std::string("renderer: no side window (") + SDL_GetError() + ")");
    return nullptr;
  }
  void* context = SDL_GL_CreateContext(hidden);
  SDL_GL_MakeCurrent(window, windowContext);
  if (!context) {
    LogDebug(std::string("renderer: no side context (") + SDL_GetError() + ")");
    SDL_DestroyWindow(hidden);
    return nullptr;
  }
  return std::unique_ptr<SideGlContext>(new SideGlContext(hidden, context));
}

SideGlContext::~SideGlContext() {
  SDL_Window* current = SDL_GL_GetCurrentWindow();
  void* currentContext = SDL_GL_GetCurrentContext();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(hidden_);
  if (current && currentContext && currentContext != context_)
    SDL_GL_MakeCurrent(current, currentContext);
}

bool SideGlContext::Bind() {
  return SDL_GL_MakeCurrent(hidden_, context_) == 0;
}

void SideGlContext::Unbind() {
  SDL_GL_MakeCurrent(hidden_, nullptr);
  SDL_TLSCleanup();  // what SDL keeps for this thread (its current context) goes with it
}

}  // namespace ep
