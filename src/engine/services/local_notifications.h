#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// One reminder as the platform shows it: texts, the icons packaged with the application, and when it is
// due (seconds since 1970-01-01 UTC).
struct LocalNotification {
  std::int32_t id = 0;
  std::string title;
  std::string body;
  std::string smallIcon;
  std::string largeIcon;
  double deliveryTime = 0.0;
};

// The platform's local-notification service. This stand-in keeps what it was asked to schedule and logs
// it; a phone backend would hand the same requests to the operating system. Lives as a component on a
// persistent object, so it outlives scene changes.
//
// Nothing can be made or scheduled before Initialize(): CreateNotification answers with none then. A
// notification counts as on display once its delivery time has passed and until it is dismissed.
class LocalNotifications final : public ComponentOf<LocalNotifications> {
 public:
  // Idempotent; logs the first call.
  void Initialize();
  bool IsInitialized() const { return _initialized; }

  // A fresh notification with its id taken, or none while the service is not initialised.
  std::optional<LocalNotification> CreateNotification();
  // Keeps it until it is delivered and dismissed. Ignored (with a warning) while not initialised.
  void ScheduleNotification(const LocalNotification& notification);
  // Forgets every notification that is due by now, as the platform removes what it shows.
  void DismissAllDisplayedNotifications();

  // Scheduled and not yet dismissed, in the order scheduled (due or not).
  const std::vector<LocalNotification>& PendingNotifications() const { return _pending; }
  // Every notification scheduled so far, dismissed ones included.
  std::int64_t ScheduledCount() const { return _scheduledCount; }

 private:
  std::vector<LocalNotification> _pending;
  std::int32_t _nextId = 1;
  std::int64_t _scheduledCount = 0;
  bool _initialized = false;
};

}  // namespace engine
