/*
 * Finds the current pet's row of outdoor offsets, checking the character number before it indexes.
 */
#include "nature/outdoor_offsets.h"

#include "shop/scroll_button_action.h"

namespace echopet {

const OutdoorOffsets* OffsetsOfCurrentPet() {
  const int n = ScrollButtonAction::characterNo;
  return IsCharacterNo(n) ? &kOutdoorOffsets[static_cast<size_t>(n)] : nullptr;
}

}  // namespace echopet
