// The hook for the platform's local notifications: a resume after a pause clears them.
// The game schedules none, so it only says so in the log.
#pragma once

#include "platform/core/component.h"

namespace echopet {

class PushNotification : public ep::Component {
 public:
  void OnPause(bool paused) override;
};

}  // namespace echopet
