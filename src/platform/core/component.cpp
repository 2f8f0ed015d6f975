/*
 * Ties a component to its owner, the world and the engine's schedulers. Delayed calls and
 * sequences are not stored here: each request goes to the running engine with this component as
 * the key, so those methods need a live Engine. Enabled changes go to the world through the owner.
 */
#include "platform/core/component.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/sequence_runner.h"
#include "platform/core/world.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace ep {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again is a no-op, so the world hears of real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag changes; nobody is notified.
  if (owner_) owner_->world_->OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
  // The delay becomes an absolute time on the scaled clock: 2 seconds asked for at 10.5 is due at
  // 12.5. The 0 means it runs once.
  Engine::Get().calls().Add(*this, name, Time::timeAsDouble() + seconds, 0, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float every,
                                std::function<void()> call) {
  // The first run comes after `seconds`, later ones `every` apart; an `every` of zero or less runs
  // just once.
  Engine::Get().calls().Add(*this, name, Time::timeAsDouble() + seconds, every, std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
  Engine::Get().calls().Cancel(*this, name);
}

void Component::CancelInvoke() {
  Engine::Get().calls().CancelAll(*this);
}

bool Component::IsInvoking(const std::string& name) const {
  return Engine::Get().calls().Has(*this, name);
}

SequenceHandle Component::StartSequence(const std::string& name, Sequence sequence) {
  // An inactive object cannot run sequences; deactivation would stop them anyway.
  if (!owner_ || !owner_->activeInHierarchy()) return {};
  return Engine::Get().sequences().Start(*this, name, std::move(sequence));
}

void Component::StopSequence(const std::string& name) {
  Engine::Get().sequences().Stop(*this, name);
}

void Component::StopSequence(SequenceHandle handle) {
  Engine::Get().sequences().Stop(handle);
}

void Component::StopAllSequences() {
  Engine::Get().sequences().StopAll(*this);
}

bool Component::IsSequenceRunning(const std::string& name) const {
  return Engine::Get().sequences().IsRunning(*this, name);
}

}  // namespace ep
