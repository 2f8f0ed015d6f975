// Keeps the running timed sequences and resumes them once per frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace ep {

namespace detail {
// root is the coroutine frame the run owns and destroys; leaf is the innermost one to resume and
// is not owned. owner tells whether the component still lives, while ownerId is what runs are
// matched by.
struct SequenceRun {
  uint64_t id = 0;
  Ref<Component> owner;
  HandleId ownerId;
  std::string name;
  Sequence::Handle root;
  std::coroutine_handle<> leaf;
  WaitRequest wait;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};
}  // namespace detail

class SequenceRunner {
 public:
  SequenceRunner() = default;
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  SequenceHandle Start(Component& owner, std::string name, Sequence sequence);
  void Stop(SequenceHandle handle);
  void Stop(const Component& owner, const std::string& name);
  void StopAll(const Component& owner);
  bool IsRunning(const Component& owner, const std::string& name) const;
  bool IsRunning(SequenceHandle handle) const;
  // Both times must come from the clocks in Time that the waits read, since deadlines are
  // absolute.
  void ResumeDue(double scaledNow, double realNow, int64_t frame);
  void Clear();
  size_t size() const { return runs_.size(); }

 private:
  void Resume(detail::SequenceRun& run);
  void Sweep();
  // Held by pointer so that a run keeps its address while the vector grows in the middle of a
  // resume.
  std::vector<std::unique_ptr<detail::SequenceRun>> runs_;
  // Starts at 1 because id 0 is the empty handle.
  uint64_t nextId_ = 1;
};

}  // namespace ep
