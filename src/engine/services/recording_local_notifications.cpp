/*
 * Keeps scheduled notifications in memory and logs them; until Initialize() has run, creation
 * yields nullopt and scheduling drops its argument with a warning.
 */
#include "engine/services/recording_local_notifications.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/utc_clock.h"

namespace engine {

void RecordingLocalNotifications::Initialize() {
  if (_initialized) return;
  _initialized = true;
  Log::Info("Local notifications initialised");
}

std::optional<LocalNotification> RecordingLocalNotifications::CreateNotification() {
  if (!_initialized) return std::nullopt;
  LocalNotification notification;
  // The id is used up here, so a notification created but never scheduled leaves a gap in the
  // numbering.
  notification.id = _nextId++;
  return notification;
}

void RecordingLocalNotifications::ScheduleNotification(const LocalNotification& notification) {
  if (!_initialized) {
    Log::Warning("Local notifications: not initialised, notification dropped");
    return;
  }
  _pending.push_back(notification);
  ++_scheduledCount;
  char due[32];
  std::snprintf(due, sizeof due, "%.0f", notification.deliveryTime);
  Log::Info("Scheduled notification \"" + notification.title + "\" due at " + due);
}

void RecordingLocalNotifications::DismissAllDisplayedNotifications() {
  const double now = UtcClock().NowSeconds();
  // Equality counts as due: at now = 100, an entry due at 100 goes and one due at 100.5 stays.
  std::erase_if(_pending, [now](const LocalNotification& notification) { return notification.deliveryTime <= now; });
}

}  // namespace engine
