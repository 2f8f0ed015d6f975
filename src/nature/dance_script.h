// A room object that makes the room's pet dance: two seconds after it comes up, and
// whenever the pointer enters or presses it.
#pragma once

#include "platform/core/component.h"

namespace echopet {

class DanceScript : public ep::Component {
 public:
  void OnStart() override;
  void OnPointerEnter() override { Called(); }
  void OnPointerPress() override { Called(); }

 private:
  ep::Sequence DanceLater();
  void Called();
};

}  // namespace echopet
