// The bathroom's share of the action controller's state: the props the pet's loo visit
// and brushing show and hide, the fade that covers the walk to the toilet, and the flags
// that say the pet is on the toilet or soaped.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace echopet {

struct BathroomActivityState {
  bool isPlayingTowelAnim = false;                  // not used
  ep::Vec3 characterPositionInLoo{0, 0, 0};         // not used: the pose comes from the pet
  ep::Vec3 characterGeneralPosInBathRoom{0, 0, 0};  // home, where the loo visit returns
  ep::ObjectRef brush;                              // the toothbrush held at the pet's mouth
  ep::ObjectRef brushButton;
  ep::ObjectRef door, shower, bucket, soap;
  bool isSoapOnBody = false;
  bool isInLoo = false;
  ep::ObjectRef fadeInOutSprite;  // full screen, with a scale tween
};

}  // namespace echopet
