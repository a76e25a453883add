#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/services/local_notifications.h"

namespace Notifications {

// Reminds the player to come back: every time the application goes to the background it schedules three
// local notifications (after 3 minutes, 4 hours and a day); when it comes back, the ones on display go.
class PushNotificationManager final {
 public:
  // The text for a localisation key.
  using Translate = std::function<std::string(std::string_view key)>;

  struct Reminder {
    std::string_view titleKey;
    std::string_view bodyKey;
    float secondsToDelivery;
  };
  static constexpr Reminder Reminders[] = {
      {"^OfflineTimePushTitle", "^OfflineTimePushDescription", 180.f},
      {"^FourHoursRetentionPushTitle", "^FourHoursRetentionPushDescription", 14'400.f},
      {"^DayRetentionPushTitle", "^DayRetentionPushDescription", 86'400.f},
  };
  static constexpr std::string_view SmallIcon = "small_icon";
  static constexpr std::string_view LargeIcon = "large_icon";

  // `pauseChanged` emits true when the application is paused, false when it resumes. The manager is not
  // owned and must outlive this object. Without `translate` the keys are shown as they are.
  PushNotificationManager(engine::LocalNotifications& gameNotificationsManager,
                          engine::Observable<bool> pauseChanged, Translate translate = {});

  void Dispose();

 private:
  void OnPauseChanged(bool paused);
  void ScheduleNotifications();
  std::optional<engine::LocalNotification> CreateNotification(const std::string& title, const std::string& body,
                                                               float secondToDelivery);
  std::string Translated(std::string_view key) const;

  engine::LocalNotifications& _gameNotificationsManager;
  engine::CompositeDisposable _compositeDisposable;
  Translate _translate;
};

}  // namespace Notifications
