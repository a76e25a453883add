/*
 * Hands out blank notifications with rising ids, or nothing while the object is not initialized.
 */
#include "engine/backends/web/page_notifications.h"

namespace engine {

std::optional<LocalNotification> PageNotifications::CreateNotification() {
  if (!_initialized) return std::nullopt;
  LocalNotification notification;
  notification.id = _nextId++;
  return notification;
}

}  // namespace engine
