/*
 * Writes a log line on resume and does nothing on pause.
 */
#include "shop/push_notification.h"

#include "platform/core/log.h"

namespace echopet {

void PushNotification::OnPause(bool paused) {
  if (!paused) ep::Log("cancel local notification");
}

}  // namespace echopet
