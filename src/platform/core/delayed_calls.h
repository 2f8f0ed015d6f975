// Delayed calls keyed by (component, name), due in scaled time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace ep {

class DelayedCalls {
 public:
  void Add(Component& owner, std::string name, double due, float every, std::function<void()> call);
  void Cancel(const Component& owner, const std::string& name);
  void CancelAll(const Component& owner);
  bool Has(const Component& owner, const std::string& name) const;
  // Runs every call due at `now`, earliest first; calls added meanwhile wait a frame.
  void RunDue(double now);
  void Clear() { calls_.clear(); }
  size_t size() const { return calls_.size(); }

 private:
  struct Call {
    Ref<Component> owner;
    HandleId ownerId;
    std::string name;
    double due;
    float every;  // 0: once
    uint64_t seq;
    std::function<void()> call;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t nextSeq_ = 1;
};

}  // namespace ep
