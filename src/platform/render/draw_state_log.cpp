/*
 * Only the first frame of each state is stored, so NewIn counts the entries whose stored frame is
 * the one asked for.
 */
#include "platform/render/draw_state_log.h"

#include <algorithm>

namespace ep {

bool DrawStateLog::Note(const DrawState& state, uint64_t frame) {
  return firstUse_.try_emplace(state, frame).second;
}

int DrawStateLog::NewIn(uint64_t frame) const {
  return static_cast<int>(std::count_if(firstUse_.begin(), firstUse_.end(),
                                        [frame](const auto& use) { return use.second == frame; }));
}

}  // namespace ep
