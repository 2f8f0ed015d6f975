#include "platform/backend/window_backend.h"
#include "platform/core/input_state.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "stb_image_write.h"

namespace ep {
namespace {}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(int width, int height, std::string& error) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() +
            "); run with --headless to play without one";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  b->window_ = SDL_CreateWindow("echopet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!b->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() +
            "); run with --headless to play without one";
    return nullptr;
  }
  b->glContext_ = SDL_GL_CreateContext(b->window_);
  if (!b->glContext_) {
    error = std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() +
            "); run with --headless to play without one";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // we pace frames ourselves
  Screen::SetSize(width, height);
  b->screenRevision_ = Screen::revision();
  b->lastTicks_ = SDL_GetPerformanceCounter();

  return b;
}

WindowBackend::~WindowBackend() {
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string WindowBackend::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

int WindowBackend::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int WindowBackend::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

double WindowBackend::FrameSeconds() {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const int fps = Time::targetFrameRate();
  if (fps > 0) {
    const double frame = 1.0 / fps;
    for (;;) {
      const double elapsed = (SDL_GetPerformanceCounter() - lastTicks_) / freq;
      if (elapsed >= frame) break;
      const double left = frame - elapsed;
      if (left > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.001));
    }
  }
  const unsigned long long now = SDL_GetPerformanceCounter();
  const double seconds = (now - lastTicks_) / freq;
  lastTicks_ = now;
  return seconds;
}

void WindowBackend::FollowScreenSize() {
  if (Screen::revision() == screenRevision_) return;
  screenRevision_ = Screen::revision();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != Screen::width() || h != Screen::height())
    SDL_SetWindowSize(window_, Screen::width(), Screen::height());
}

void WindowBackend::Poll(Engine& engine, InputState& input) {
  FollowScreenSize();
  int winW = 0, winH = 0;
  SDL_GetWindowSize(window_, &winW, &winH);
  auto toScreen = [&](int x, int y) { return Vec2(float(x), float(winH - y)); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          engine.SetPaused(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED)
          engine.SetPaused(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Screen::SetSize(e.window.data1, e.window.data2);
          screenRevision_ = Screen::revision();
          winW = e.window.data1;
          winH = e.window.data2;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PushPointerDown(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PushPointerUp(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.PushPointerMove(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const Vec2 p(e.tfinger.x * winW, (1.0f - e.tfinger.y) * winH);
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        input.PushTouch(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase, p);
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
          input.PushKeyDown(Key::Escape);
        else if (e.key.keysym.sym == SDLK_SPACE)
          input.PushKeyDown(Key::Space);
        else if (e.key.keysym.sym == SDLK_RETURN)
          input.PushKeyDown(Key::Return);
        break;
      default:
        break;
    }
  }
  // The screen saver may start unless the game asks the screen to stay awake.
  if (Screen::neverSleep() != screenKeptAwake_) {
    screenKeptAwake_ = Screen::neverSleep();
    if (screenKeptAwake_)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

void WindowBackend::ClearFrame() {
  glViewport(0, 0, drawableWidth(), drawableHeight());
  glClearColor(0.16f, 0.18f, 0.24f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WindowBackend::Present() {
  if (!rendererAttached_) ClearFrame();
  if (!screenshotPath_.empty()) {
    std::string error;
    lastScreenshotOk_ = SaveBackBuffer(screenshotPath_, error);
    if (!lastScreenshotOk_) LogError(error);
    screenshotPath_.clear();
  }
  SDL_GL_SwapWindow(window_);
}

bool WindowBackend::SaveBackBuffer(const std::string& path, std::string& error) const {
  const int w = drawableWidth(), h = drawableHeight();
  std::vector<unsigned char> pixels(size_t(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; PNG rows top-down.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < h; ++y)
    std::memcpy(&flipped[size_t(y) * w * 4], &pixels[size_t(h - 1 - y) * w * 4], size_t(w) * 4);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), w * 4)) {
    error = "cannot write screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace ep
