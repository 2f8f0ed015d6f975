/*
 * Passes runs of samples from the game thread to the device thread through a fixed set of slots.
 * Add fills a free slot and publishes it by setting full; MixInto then adds the part overlapping
 * each callback and clears full once the slot's end is reached. MixSlot also records each start by
 * ticket, for StartFrame to look up.
 */
#include "platform/audio/queued_additions.h"

#include <algorithm>

namespace ep {

QueuedAdditions::QueuedAdditions(size_t capacityValues, int channels)
    : capacity_(capacityValues), channels_(channels) {
  for (Slot& s : slots_) s.values = std::make_unique<float[]>(capacityValues);
}

bool QueuedAdditions::CanAdd(size_t values) const {
  return values <= capacity_ && std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) {
           return !s.full.load(std::memory_order_acquire);
         });
}

void QueuedAdditions::Add(std::span<const float> interleaved, uint64_t queueEnd) {
  if (interleaved.size() > capacity_) return;
  auto free = std::find_if(slots_.begin(), slots_.end(),
                           [](const Slot& s) { return !s.full.load(std::memory_order_acquire); });
  if (free == slots_.end()) return;
  std::copy(interleaved.begin(), interleaved.end(), free->values.get());
  free->count = interleaved.size();
  free->end = queueEnd;
  free->ticket = ++tickets_;
  // Stored last: the release makes the values, count, end and ticket visible to the device thread
  // once it sees full.
  free->full.store(true, std::memory_order_release);
}

std::optional<uint64_t> QueuedAdditions::StartFrame(uint64_t ticket) const {
  if (ticket == 0) return std::nullopt;
  // Tickets 64 apart share an entry, so ticket 1 is forgotten once ticket 65 has begun.
  const auto& t = startTicket_[ticket % kStarts];
  if (t.load(std::memory_order_acquire) != ticket) return std::nullopt;
  const uint64_t frame = startFrame_[ticket % kStarts].load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  return t.load(std::memory_order_relaxed) == ticket ? std::optional(frame) : std::nullopt;
}

void QueuedAdditions::MixInto(float* out, size_t count, uint64_t first) {
  for (Slot& s : slots_)
    if (s.full.load(std::memory_order_acquire)) MixSlot(s, out, count, first);
}

void QueuedAdditions::MixSlot(Slot& slot, float* out, size_t count, uint64_t first) {
  const uint64_t start = slot.end - slot.count;
  if (!slot.started) {
    // Late (a callback took queued frames while the addition was being made): it starts
    // here, whole from its beginning, and its last values are dropped instead.
    slot.shift = first > start ? first - start : 0;
    slot.started = true;
    const uint64_t frame = (start + slot.shift) / channels_;
    latestStartFrame_.store(frame, std::memory_order_relaxed);
    startFrame_[slot.ticket % kStarts].store(frame, std::memory_order_relaxed);
    startTicket_[slot.ticket % kStarts].store(slot.ticket, std::memory_order_release);
    played_.fetch_add(1, std::memory_order_release);
  }
  // With end 1000, count 400 and first 700, start is 600 and shift 100: values[0] lands at index
  // 700, and the last 100 values are never reached.
  const uint64_t from = start + slot.shift;
  const uint64_t begin = std::max(first, from), end = std::min(first + count, slot.end);
  for (uint64_t at = begin; at < end; ++at) out[at - first] += slot.values[at - from];
  if (first + count >= slot.end) {
    // Cleared before full, because the game thread may refill the slot as soon as full is false.
    slot.started = false;
    slot.full.store(false, std::memory_order_release);
  }
}

}  // namespace ep
