// Per-run values: the game's application-wide flags and instance handles.
//
// The game keeps some state in class statics (`PopupPanel::popupPanelActive`,
// `AnimationHandler::_instance`, ...) because many components read it by name. Such a
// value belongs to the running application, not to the process: declare it as
//
//   static inline ep::PerRun<bool> popupPanelActive{false};
//
// and every Engine that starts puts it back at its declared default, so two runs (or two
// tests) in one process never see each other's state. Reads and writes look like those
// of a plain variable; `->` reaches the value's members (or a handle's target).
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace ep {

namespace per_run {
// Registers a reset action; called once for each per-run value, at static initialization.
void Register(std::function<void()> reset);
// Puts every per-run value back at its default. The engine calls this when it starts.
void ResetAll();
}  // namespace per_run

template <typename T>
class PerRun {
 public:
  PerRun() : PerRun(T{}) {}
  PerRun(T initial) : initial_(initial), value_(std::move(initial)) {
    per_run::Register([this] { value_ = initial_; });
  }
  PerRun(const PerRun&) = delete;
  PerRun& operator=(const PerRun&) = delete;

  PerRun& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }
  operator T&() { return value_; }
  operator const T&() const { return value_; }
  T& value() { return value_; }
  const T& value() const { return value_; }
  // A handle's target (`_instance.get()`), as the handle itself would give it.
  auto get() const requires requires(const T& t) { t.get(); }
  { return value_.get(); }

  // A handle's target (`*_instance`) or the value itself.
  decltype(auto) operator*() {
    if constexpr (requires { *value_; })
      return *value_;
    else
      return (value_);
  }
  // A handle's members (`_instance->Foo()`) or the value's own (`name->empty()`).
  auto operator->() {
    if constexpr (requires { value_.operator->(); })
      return value_.operator->();
    else
      return &value_;
  }

  PerRun& operator+=(const T& v) requires requires(T a) { a += v; }
  {
    value_ += v;
    return *this;
  }
  PerRun& operator-=(const T& v) requires requires(T a) { a -= v; }
  {
    value_ -= v;
    return *this;
  }
  T operator++(int) requires std::integral<T> { return value_++; }
  PerRun& operator++() requires std::integral<T> {
    ++value_;
    return *this;
  }
  T operator--(int) requires std::integral<T> { return value_--; }
  PerRun& operator--() requires std::integral<T> {
    --value_;
    return *this;
  }

  // Class values (strings) compare through their own operators, which conversions
  // do not reach; arithmetic values compare as themselves.
  template <typename U>
  friend bool operator==(const PerRun& a,
                         const U& b) requires(std::is_class_v<T> && !std::is_same_v<U, PerRun> &&
                                              requires(const T& t, const U& u) { t == u; }) {
    return a.value_ == b;
  }

 private:
  const T initial_;
  T value_;
};

}  // namespace ep
