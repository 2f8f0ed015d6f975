/*
 * Hands out slots for weak handles and retires them by bumping the slot's generation, so an id
 * kept from before stops matching.
 */
#include "platform/core/handle.h"

#include <cstdio>
#include <cstdlib>

namespace ep {
namespace detail {

SlotTable& SlotTable::Get() {
  static SlotTable table;
  return table;
}

HandleId SlotTable::Acquire(void* target) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.target = target;
  // A new slot goes out as 1, release makes it 2 and reuse 3, so an old handle with 1 reads empty.
  // 0 is skipped on wrap.
  if (++s.generation == 0) s.generation = 1;
  return {index, s.generation};
}

void SlotTable::Release(HandleId id) {
  if (id.generation == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  // A stale id must not free a slot that has a new owner, or list it twice.
  if (s.generation != id.generation) return;
  s.target = nullptr;
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
}

}  // namespace detail

void DieOnEmptyHandle(const char* what) {
  std::fprintf(stderr, "fatal: dereferenced an empty handle to %s\n", what);
  std::abort();
}

}  // namespace ep
