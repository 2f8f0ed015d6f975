// A list of callbacks (a button's clicks, a tween's or spring's end). Callbacks added
// with an owner component are skipped once that component is gone, so a handler bound
// to a destroyed object can never run.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace ep {

class CallbackList {
 public:
  using Callback = std::function<void()>;

  void Add(Callback callback);
  void Add(Component& owner, Callback callback);
  // Empties the list and adds this one callback.
  void Set(Callback callback);
  void Set(Component& owner, Callback callback);
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  // Runs every callback in order. A callback may change the list; the call in progress
  // runs the list as it was when it began.
  void Invoke() const;

 private:
  struct Entry {
    Callback callback;
    Ref<Component> owner;
    bool owned = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace ep
