// Weak handles: an index and a generation into a process-wide slot table.
// A handle reads as empty once its target is gone, so use after destroy cannot happen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace ep {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot
  friend bool operator==(const HandleId&, const HandleId&) = default;
};

namespace detail {

class SlotTable {
 public:
  static SlotTable& Get();
  HandleId Acquire(void* target);
  void Release(HandleId id);
  void* Lookup(HandleId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace detail

// A weak reference to an object or component of type T.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? target->handleId() : HandleId{}) {}
  Ref(T& target) : id_(target.handleId()) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(detail::SlotTable::Get().Lookup(id_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const;
  T& operator*() const { return *operator->(); }
  HandleId id() const { return id_; }
  void reset() { id_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  HandleId id_;
};

[[noreturn]] void DieOnEmptyHandle(const char* what);

template <typename T>
T* Ref<T>::operator->() const {
  T* t = get();
  if (!t) DieOnEmptyHandle(typeid(T).name());
  return t;
}

// Base of everything a Ref can point at: owns its slot for its lifetime.
class Referenceable {
 public:
  Referenceable() : id_(detail::SlotTable::Get().Acquire(this)) {}
  Referenceable(const Referenceable&) = delete;
  Referenceable& operator=(const Referenceable&) = delete;
  virtual ~Referenceable() { detail::SlotTable::Get().Release(id_); }
  HandleId handleId() const { return id_; }

 protected:
  // Hands out the slot early (before destruction finishes) so weak refs read empty
  // while the destroy handlers run on the rest of the hierarchy.
  void ReleaseHandle() {
    detail::SlotTable::Get().Release(id_);
    id_ = {};
  }

 private:
  HandleId id_;
};

}  // namespace ep
