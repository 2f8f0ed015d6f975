// Timed sequences: C++20 coroutines resumed by the frame loop.
//
//   ep::Sequence Blink() {
//     for (;;) { Toggle(); co_await ep::WaitSeconds(0.5f); }
//   }
//   StartSequence("Blink", Blink());
//
// A sequence runs at once up to its first wait. `co_await NextFrame()` resumes it in the
// next frame's sequence phase; `WaitSeconds` counts scaled time, `WaitRealSeconds` real time;
// `co_await OtherSequence()` runs a nested sequence to its end.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace ep {

struct WaitRequest {
  enum class Kind { None, Frame, ScaledSeconds, RealSeconds, Until } kind = Kind::None;
  double until = 0;        // time to reach for the seconds kinds
  int64_t afterFrame = 0;  // resume in a frame later than this
  std::function<bool()> predicate;
};

namespace detail {
struct SequenceRun;                 // one running sequence in the scheduler
SequenceRun* CurrentSequenceRun();  // the one being resumed, or null
void RequestWait(WaitRequest request);
void SetLeaf(std::coroutine_handle<> leaf);
}  // namespace detail

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) {
          detail::SetLeaf(c);
          return c;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  bool valid() const { return bool(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence from another runs it nested, to its end.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    detail::SetLeaf(handle_);
    return handle_;
  }
  void await_resume() noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Identifies one started sequence; stopping a finished one does nothing.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

}  // namespace ep
