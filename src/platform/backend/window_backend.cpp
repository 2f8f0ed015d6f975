/*
 * Runs the game's window: opens it with a GL context, feeds SDL events to the engine and the input
 * state, and paces and shows frames. Poll lets the window follow a turned screen and saves a
 * settled size before it drains the events. Present takes a requested screenshot, waits for the
 * frame's time and swaps. Pointer positions are mapped in window coordinates, while GL calls use
 * drawable pixels, and the two can differ on dense displays.
 */
#include "platform/backend/window_backend.h"
#include "platform/core/input_state.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/backend/sdl_environment.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/time.h"
#include "stb_image_write.h"

namespace ep {
namespace {

std::string GlString(GLenum name) {
  // glGetString can return null, from which a std::string must not be built.
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

// Mesa's software rasterizers, and the generic name other drivers give theirs.
bool IsSoftwareRenderer(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

// The windowed size, stored as it is for the game's upright (unturned) screen so that a
// scene's turn to landscape does not become the player's choice of size.
constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
// Serves both as the window's minimum size and as the lower limit for accepting a stored size.
constexpr int kMinWindowSide = 120;
constexpr int kMaxWindowSide = 16384;
constexpr double kSettleSeconds = 0.5;

bool Landscape(int width, int height) {
  return width > height;
}

// The remembered size turned like the game's screen, or the game's size.
void InitialWindowSize(int gameWidth, int gameHeight, int& width, int& height) {
  // The game's size is set first, so each early return below leaves a usable result.
  width = gameWidth;
  height = gameHeight;
  if (!PrefsStore::HasKey(kWidthKey) || !PrefsStore::HasKey(kHeightKey)) return;
  int w = PrefsStore::GetInt(kWidthKey), h = PrefsStore::GetInt(kHeightKey);
  if (std::min(w, h) < kMinWindowSide || std::max(w, h) > kMaxWindowSide) return;
  // A stored 360x640 opens as 640x360 when the game starts in landscape.
  if (Landscape(gameWidth, gameHeight)) std::swap(w, h);
  width = w;
  height = h;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(int width, int height, std::string& error,
                                                   bool fullscreen) {
  // Stops SDL from making touch events out of the mouse, which would deliver a click twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The driver hint must be set before SDL_Init picks a driver.
  PrepareSdlVideo();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() +
            "); run with --headless to play without one";
    return nullptr;
  }
  // SDL reads these attributes when the window and context are created, so they come before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // overlapping covering meshes are masked
  // From here a failed step just returns: the destructor copes with a missing window or context
  // and shuts SDL's video down.
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  int windowWidth = 0, windowHeight = 0;
  InitialWindowSize(width, height, windowWidth, windowHeight);
  b->window_ =
      SDL_CreateWindow("echopet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                       windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!b->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() +
            "); run with --headless to play without one";
    return nullptr;
  }
  // The new context is also made current on this thread, which the GL string queries below need.
  b->glContext_ = SDL_GL_CreateContext(b->window_);
  if (!b->glContext_) {
    error = std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() +
            "); run with --headless to play without one";
    return nullptr;
  }
  // A swap that waited for the display's refresh would add its own delay to WaitToShow's.
  SDL_GL_SetSwapInterval(0);  // we pace frames ourselves
  SDL_SetWindowMinimumSize(b->window_, kMinWindowSide, kMinWindowSide);
  // Switched once the context exists, so the context follows the window's new size.
  if (fullscreen) b->SetFullscreen(true);
  const std::string renderer = GlString(GL_RENDERER);
  LogDebug("video driver: " + b->videoDriver());
  if (b->videoDriver() == "offscreen")
    LogNotice(
        "no display found: drawing off-screen (screenshots work; use --headless to run "
        "without a window)");
  LogDebug("OpenGL: " + renderer + ", " + GlString(GL_VERSION));
  b->softwareRenderer_ = IsSoftwareRenderer(renderer);
  if (b->softwareRenderer_)
    LogNotice("no graphics acceleration: drawing with software OpenGL (" + renderer +
              "); the game may run slower");
  Screen::SetSize(width, height);
  // Noted after SetSize, so that the first Poll doesn't take the starting size for a turn of the
  // screen.
  b->screenRevision_ = Screen::revision();
  b->lastTicks_ = SDL_GetPerformanceCounter();

  return b;
}

WindowBackend::~WindowBackend() {
  // Must run while the window still exists, because the size is read from it. Passing true skips
  // the settling time, so a resize just before closing is kept.
  SaveSizeWhenSettled(true);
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

Letterbox WindowBackend::viewport() const {
  return FitLetterbox(drawableWidth(), drawableHeight(), Screen::width(), Screen::height());
}

bool WindowBackend::fullscreen() const {
  // The desktop fullscreen flag includes this bit, so the test covers the mode SetFullscreen uses.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowBackend::SetFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    LogNotice(std::string("cannot switch fullscreen (") + SDL_GetError() + ")");
}

void WindowBackend::SetIcon(int size, const std::vector<uint8_t>& rgba) {
  // Four bytes per pixel: an icon of size 32 needs exactly 4096 bytes, and other lengths are
  // ignored.
  if (rgba.size() != size_t(size) * size * 4) return;
  // The surface borrows the caller's pixels without copying them, so it must not outlive this
  // call.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void WindowBackend::SetWindowSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
}

// SDL reports the mouse in window coordinates, so the letterbox is fitted to the window's size
// here and not to the drawable size that viewport uses.
Vec2 WindowBackend::ToGame(int x, int y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return WindowToGame(FitLetterbox(w, h, Screen::width(), Screen::height()), h,
                      Vec2(float(x), float(y)), Screen::width(), Screen::height());
}

void WindowBackend::NoteWindowResized() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // Sizes forced by fullscreen, maximising or minimising are not the player's windowed size and
  // must not replace it.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  sizeToSave_ = true;
  // Each further resize restarts the settling time.
  resizedAtTicks_ = SDL_GetPerformanceCounter();
}

// A drag of the window's edge sends many sizes; the store gets the one it settles on.
void WindowBackend::SaveSizeWhenSettled(bool now) {
  // The window is null when Open failed before making one.
  if (!sizeToSave_ || !window_) return;
  const double since =
      double(SDL_GetPerformanceCounter() - resizedAtTicks_) / SDL_GetPerformanceFrequency();
  if (!now && since < kSettleSeconds) return;
  sizeToSave_ = false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Undoes the turn InitialWindowSize applies: a 640x360 window in a landscape game is stored as
  // 360x640.
  if (Landscape(Screen::width(), Screen::height())) std::swap(w, h);
  // The default of -1 can't equal a real width, so a missing key gets written.
  if (PrefsStore::GetInt(kWidthKey, -1) != w) PrefsStore::SetInt(kWidthKey, w);
  if (PrefsStore::GetInt(kHeightKey, -1) != h) PrefsStore::SetInt(kHeightKey, h);
}

// The wait for the frame rate is before showing a frame (see Present), not here: the
// frame's own time is the time between two frames shown.
double WindowBackend::FrameSeconds() {
  // One reading serves as the end of this frame and the start of the next, so no time is lost
  // between calls.
  const unsigned long long now = SDL_GetPerformanceCounter();
  const double seconds = double(now - lastTicks_) / double(SDL_GetPerformanceFrequency());
  lastTicks_ = now;
  return seconds;
}

double WindowBackend::Seconds() const {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void WindowBackend::WaitToShow() {
  const int fps = Time::targetFrameRate();
  // A target of 60 gives a period of about 16.7 ms; zero or a negative target gives 0, which means
  // no wait.
  const double period = fps > 0 ? 1.0 / fps : 0;
  const double now = Seconds();
  const double deadline = now + pacer_.WaitBeforeShowing(now, period);
  // Sleep most of the wait; the last half millisecond is waited out exactly.
  for (double left = deadline - Seconds(); left > 0; left = deadline - Seconds()) {
    // With 5 ms left it sleeps 4.5 ms, since a sleep may overrun; from 1 ms down it yields until
    // the deadline.
    if (left > 0.001)
      std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.0005));
    else
      std::this_thread::yield();
  }
  // Records the time actually reached, not the deadline, so an overrun moves the next frame's slot
  // as well.
  pacer_.Shown(Seconds());
}

// A scene that turns the screen turns the window with it (keeping the player's size);
// fullscreen and maximised windows stay as they are and letterbox instead.
void WindowBackend::FollowScreenSize() {
  // The revision is taken over even when the window can't turn, so a change made in fullscreen is
  // not applied later.
  if (Screen::revision() == screenRevision_) return;
  screenRevision_ = Screen::revision();
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A square window has no orientation to correct. A 400x700 window becomes 700x400 when the
  // screen turns to landscape.
  if (w != h && Landscape(w, h) != Landscape(Screen::width(), Screen::height()))
    SDL_SetWindowSize(window_, h, w);
}

void WindowBackend::HandleKey(InputState& input, const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  // Returning early keeps the Enter of Alt+Enter from also reaching the game as a Return key.
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    SetFullscreen(!fullscreen());
    return;
  }
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
    input.PushKeyDown(Key::Escape);
  else if (sym == SDLK_SPACE)
    input.PushKeyDown(Key::Space);
  else if (sym == SDLK_RETURN)
    input.PushKeyDown(Key::Return);
}

void WindowBackend::Poll(Engine& engine, InputState& input) {
  // Runs before the events are read, so a turn the game made since the last Poll reaches the
  // window first.
  FollowScreenSize();
  SaveSizeWhenSettled(false);
  auto toScreen = [&](int x, int y) { return ToGame(x, y); };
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
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          NoteWindowResized();  // the picture letterboxes; the game's screen keeps its size
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL derives from touches are skipped here and below, because the
        // finger events already report them.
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
        // Finger positions are fractions of the window: 0.5 across an 800 wide window is 400.
        int winW = 0, winH = 0;
        SDL_GetWindowSize(window_, &winW, &winH);
        const Vec2 p =
            toScreen(static_cast<int>(e.tfinger.x * winW), static_cast<int>(e.tfinger.y * winH));
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        // Finger ids are 64 bits wide; the mask keeps the low 31 bits so that the int is not
        // negative.
        input.PushTouch(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase, p);
        break;
      }
      case SDL_KEYDOWN:
        // Ignoring repeats makes a held key count once; a held F11 would otherwise keep switching
        // fullscreen.
        if (!e.key.repeat) HandleKey(input, e.key);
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
  // The whole drawable is cleared to black for the bars, then the picture's area is filled.
  // glClear ignores the viewport but obeys the scissor box, hence the scissor test.
  glViewport(0, 0, drawableWidth(), drawableHeight());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Letterbox box = viewport();
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.width, box.height);
  glClearColor(0.16f, 0.18f, 0.24f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Left on, the scissor would confine the next frame's black clear to the picture.
  glDisable(GL_SCISSOR_TEST);
}

void WindowBackend::Present() {
  if (!rendererAttached_) ClearFrame();
  // The screenshot is read before the swap, after which the back buffer's contents are undefined.
  if (!screenshotPath_.empty()) {
    std::string error;
    lastScreenshotOk_ = SaveBackBuffer(screenshotPath_, error);
    if (!lastScreenshotOk_) LogError(error);
    // Cleared after a failure too, so one request makes one attempt.
    screenshotPath_.clear();
  }
  // A software rasterizer draws the frame here rather than in the swap, so that after
  // the wait only the copy to the screen is left and frames show at an even pace.
  if (softwareRenderer_) glFinish();
  WaitToShow();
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
  // With three rows, output row 0 comes from GL row 2 and output row 2 from GL row 0.
  for (int y = 0; y < h; ++y)
    std::memcpy(&flipped[size_t(y) * w * 4], &pixels[size_t(h - 1 - y) * w * 4], size_t(w) * 4);
  // Alpha left over from blending would make parts of the PNG see-through, so each pixel is made
  // opaque.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), w * 4)) {
    error = "cannot write screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace ep
