#include "platform/render/draw_state_log.h"

namespace ep {

bool DrawStateLog::Note(const DrawState& state, uint64_t frame) {
  if (!firstUse_.try_emplace(state, frame).second) return false;
  if (lastNewFrame_ != frame) {
    lastNewFrame_ = frame;
    newInLastNewFrame_ = 0;
  }
  ++newInLastNewFrame_;
  return true;
}

int DrawStateLog::NewIn(uint64_t frame) const {
  return frame == lastNewFrame_ ? newInLastNewFrame_ : 0;
}

}  // namespace ep
