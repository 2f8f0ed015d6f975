/*
 * Keeps pending calls in one unsorted list and runs the due ones once per RunDue. Cancelling only
 * marks an entry; RunDue erases marked entries and those whose owner is gone, before and after its
 * pass, so size() may count cancelled calls until then.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>

namespace ep {

void DelayedCalls::Add(Component& owner, std::string name, double due, float every,
                       std::function<void()> call) {
  calls_.push_back({Ref<Component>(owner), owner.handleId(), std::move(name), due, every,
                    nextSeq_++, std::move(call)});
}

void DelayedCalls::Cancel(const Component& owner, const std::string& name) {
  for (Call& c : calls_)
    if (c.ownerId == owner.handleId() && c.name == name) c.cancelled = true;
}

void DelayedCalls::CancelAll(const Component& owner) {
  for (Call& c : calls_)
    if (c.ownerId == owner.handleId()) c.cancelled = true;
}

bool DelayedCalls::Has(const Component& owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.ownerId == owner.handleId() && c.name == name;
  });
}

void DelayedCalls::RunDue(double now) {
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
  struct Due {
    double due;
    uint64_t seq;
  };
  // Sequence numbers are collected before anything runs, so a call added by a callback cannot join
  // this pass.
  std::vector<Due> due;
  for (const Call& c : calls_)
    if (c.due <= now + 1e-6) due.push_back({c.due, c.seq});  // slack for summed frame times
  if (due.empty()) return;
  // Earliest due first, then the order they were made in.
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (const Due& d : due) {
    // Look up again each time: a call may add calls and move the vector.
    auto it =
        std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == d.seq; });
    if (it == calls_.end() || it->cancelled || !it->owner) continue;
    // Runs a copy, because the callback may add calls and reallocate the vector that holds the
    // original.
    std::function<void()> call = it->call;
    if (it->every > 0) {
      it->due += it->every;
      // Missed repeats are dropped, not caught up: due 1.0, every 0.5, now 1.7 gives 1.5, already
      // past, so the next is 2.2.
      if (it->due <= now + 1e-6) it->due = now + it->every;
    } else {
      // Marked before the call runs, so inside it Has() no longer finds this entry and the same
      // name can be added anew.
      it->cancelled = true;
    }
    call();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace ep
