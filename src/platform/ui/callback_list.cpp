/*
 * Keeps callbacks in order and runs them from a copy, so handlers may change the list meanwhile.
 */
#include "platform/ui/callback_list.h"

namespace ep {

void CallbackList::Add(Callback callback) {
  entries_.push_back({std::move(callback), {}, false});
}

void CallbackList::Add(Component& owner, Callback callback) {
  entries_.push_back({std::move(callback), Ref<Component>(owner), true});
}

void CallbackList::Set(Callback callback) {
  Clear();
  Add(std::move(callback));
}

void CallbackList::Set(Component& owner, Callback callback) {
  Clear();
  Add(owner, std::move(callback));
}

void CallbackList::Invoke() const {
  const std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot) {
    // `owned` tells a lost owner from none given; checking here also catches owners destroyed by
    // earlier callbacks.
    if (e.owned && !e.owner) continue;
    if (e.callback) e.callback();
  }
}

}  // namespace ep
