/*
 * Drives sequences from the frame loop. Start runs a sequence to its first wait; while a run is
 * being resumed it sits on top of g_resuming, and that is how a wait inside the coroutine finds
 * the run to store its request in. ResumeDue compares those requests with the current times and
 * frame and resumes the runs that are due. Stopping just sets a flag, and Sweep destroys flagged,
 * finished and ownerless runs once they are not executing.
 */
#include "platform/core/sequence_runner.h"

#include <algorithm>

#include "platform/core/time.h"

namespace ep {
namespace {
// Frame times add up with rounding; a wait of 0.5 s ends on frame 30 at 60 Hz, not 31.
constexpr double kTimeSlack = 1e-6;
}  // namespace

namespace detail {
namespace {
std::vector<SequenceRun*> g_resuming;  // innermost last; sequences may start sequences
}

SequenceRun* CurrentSequenceRun() {
  return g_resuming.empty() ? nullptr : g_resuming.back();
}

void RequestWait(WaitRequest request) {
  if (SequenceRun* run = CurrentSequenceRun()) run->wait = std::move(request);
}

// Awaiting a nested sequence moves the leaf down to it, and its end moves the leaf back to the
// parent. Resume therefore continues the innermost coroutine, not the root that is waiting for it.
void SetLeaf(std::coroutine_handle<> leaf) {
  if (SequenceRun* run = CurrentSequenceRun()) run->leaf = leaf;
}

}  // namespace detail

void NextFrame::await_suspend(std::coroutine_handle<>) const {
  detail::RequestWait({WaitRequest::Kind::Frame, 0, Time::frameCount(), {}});
}

// The deadline is absolute: a 0.5 s wait begun at 2.0 is due at 2.5. With a time scale of 0 the
// scaled clock stands still and so does the wait.
void WaitSeconds::await_suspend(std::coroutine_handle<>) const {
  detail::RequestWait(
      {WaitRequest::Kind::ScaledSeconds, Time::timeAsDouble() + seconds, Time::frameCount(), {}});
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<>) const {
  detail::RequestWait(
      {WaitRequest::Kind::RealSeconds, Time::realtimeAsDouble() + seconds, Time::frameCount(), {}});
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const {
  detail::RequestWait({WaitRequest::Kind::Until, 0, Time::frameCount(), predicate});
}

SequenceRunner::~SequenceRunner() {
  Clear();
}

SequenceHandle SequenceRunner::Start(Component& owner, std::string name, Sequence sequence) {
  if (!sequence.valid()) return {};
  auto run = std::make_unique<detail::SequenceRun>();
  run->id = nextId_++;
  run->owner = Ref<Component>(owner);
  run->ownerId = owner.handleId();
  run->name = std::move(name);
  run->root = sequence.release();
  run->leaf = run->root;
  detail::SequenceRun& r = *run;
  runs_.push_back(std::move(run));
  Resume(r);
  // Read before the sweep, which destroys the run if it has already finished. The caller then
  // still gets a nonzero handle, for which IsRunning is false.
  const SequenceHandle handle{r.id};
  Sweep();
  return handle;
}

void SequenceRunner::Resume(detail::SequenceRun& run) {
  // Cleared before resuming, because the coroutine stores its next request during resume().
  run.wait = {};
  run.running = true;
  detail::g_resuming.push_back(&run);
  run.leaf.resume();
  detail::g_resuming.pop_back();
  run.running = false;
  // The root decides: a nested sequence reaching its end does not finish the run.
  if (run.root.done()) run.finished = true;
}

// A sequence that stops itself runs on to its next suspension, and a later sweep destroys it.
void SequenceRunner::Stop(SequenceHandle handle) {
  for (auto& r : runs_)
    if (r->id == handle.id) r->stopped = true;
  Sweep();
}

void SequenceRunner::Stop(const Component& owner, const std::string& name) {
  // Runs started without a name cannot be stopped by name, even by passing an empty one.
  for (auto& r : runs_)
    if (r->ownerId == owner.handleId() && !r->name.empty() && r->name == name) r->stopped = true;
  Sweep();
}

void SequenceRunner::StopAll(const Component& owner) {
  for (auto& r : runs_)
    if (r->ownerId == owner.handleId()) r->stopped = true;
  Sweep();
}

bool SequenceRunner::IsRunning(const Component& owner, const std::string& name) const {
  return std::any_of(runs_.begin(), runs_.end(), [&](const auto& r) {
    return !r->stopped && !r->finished && r->ownerId == owner.handleId() && r->name == name;
  });
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
  return std::any_of(runs_.begin(), runs_.end(), [&](const auto& r) {
    return r->id == handle.id && !r->stopped && !r->finished;
  });
}

void SequenceRunner::ResumeDue(double scaledNow, double realNow, int64_t frame) {
  // Only the runs that exist now; runs started meanwhile wait for the next frame.
  std::vector<uint64_t> ids;
  ids.reserve(runs_.size());
  // Ids are kept instead of iterators because a resumed sequence may start or stop others and so
  // change runs_; each id is looked up afresh and skipped if its run is gone.
  for (auto& r : runs_) ids.push_back(r->id);
  for (uint64_t id : ids) {
    auto it = std::find_if(runs_.begin(), runs_.end(), [&](const auto& r) { return r->id == id; });
    if (it == runs_.end()) continue;
    detail::SequenceRun& r = **it;
    if (r.stopped || r.finished || r.running) continue;
    if (!r.owner) {
      r.stopped = true;
      continue;
    }
    const WaitRequest& w = r.wait;
    bool due = false;
    switch (w.kind) {
      case WaitRequest::Kind::None:
      case WaitRequest::Kind::Frame:
        due = frame > w.afterFrame;
        break;
      case WaitRequest::Kind::ScaledSeconds:
        due = scaledNow >= w.until - kTimeSlack;
        break;
      case WaitRequest::Kind::RealSeconds:
        due = realNow >= w.until - kTimeSlack;
        break;
      case WaitRequest::Kind::Until:
        // The frame test comes first, so the predicate is not asked again in the frame where the
        // wait began.
        due = frame > w.afterFrame && w.predicate();
        break;
    }
    if (due) Resume(r);
  }
  Sweep();
}

void SequenceRunner::Sweep() {
  // A run that is being resumed cannot be destroyed from inside itself; it goes later.
  std::vector<std::unique_ptr<detail::SequenceRun>> dead;
  for (auto& r : runs_)
    if ((r->stopped || r->finished || !r->owner) && !r->running) dead.push_back(std::move(r));
  std::erase(runs_, nullptr);
  // Destroying a coroutine frame runs the destructors of its locals, which may call back into this
  // runner, so it happens after runs_ is consistent again. Nested sequences go too, as the frame
  // awaiting them owns them.
  for (auto& r : dead) r->root.destroy();
}

void SequenceRunner::Clear() {
  for (auto& r : runs_) r->stopped = true;
  Sweep();
}

}  // namespace ep
