/*
 * Turns pause changes into reminders. The subscription made in the constructor drives
 * OnPauseChanged: a pause builds and schedules one notification per entry of the reminder table, a
 * resume clears the ones on display.
 */
#include "infrastructure/notifications/push_notification_manager.h"

#include <utility>

#include "engine/core/utc_clock.h"

namespace Notifications {

PushNotificationManager::PushNotificationManager(engine::LocalNotifications& gameNotificationsManager,
                                                 engine::Observable<bool> pauseChanged, Translate translate)
    : _gameNotificationsManager(gameNotificationsManager), _translate(std::move(translate)) {
  // The handler captures `this`, so its subscription goes into the composite that Dispose ends.
  pauseChanged.Subscribe([this](bool paused) { OnPauseChanged(paused); }).AddTo(_compositeDisposable);
}

void PushNotificationManager::Dispose() { _compositeDisposable.Dispose(); }

void PushNotificationManager::OnPauseChanged(bool paused) {
  // Only the resume branch asks IsInitialized; scheduling relies on CreateNotification coming back
  // empty instead.
  if (paused) {
    ScheduleNotifications();
  } else if (_gameNotificationsManager.IsInitialized()) {
    _gameNotificationsManager.DismissAllDisplayedNotifications();
  }
}

void PushNotificationManager::ScheduleNotifications() {
  for (const Reminder& reminder : Reminders) {
    std::optional<engine::LocalNotification> notification =
        CreateNotification(Translated(reminder.titleKey), Translated(reminder.bodyKey), reminder.secondsToDelivery);
    // An empty result skips this reminder alone; the loop still tries the rest.
    if (notification) _gameNotificationsManager.ScheduleNotification(*notification);
  }
}

std::optional<engine::LocalNotification> PushNotificationManager::CreateNotification(const std::string& title,
                                                                                     const std::string& body,
                                                                                     float secondToDelivery) {
  std::optional<engine::LocalNotification> notification = _gameNotificationsManager.CreateNotification();
  if (!notification) return std::nullopt;
  notification->title = title;
  notification->body = body;
  notification->smallIcon = SmallIcon;
  notification->largeIcon = LargeIcon;
  // The delivery time is an absolute UTC second counted from the pause, not a delay: a pause at
  // second 1,000 with a 180 second reminder gives 1,180.
  notification->deliveryTime = engine::UtcClock().NowSeconds() + secondToDelivery;
  return notification;
}

std::string PushNotificationManager::Translated(std::string_view key) const {
  return _translate ? _translate(key) : std::string(key);
}

}  // namespace Notifications
