#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

// The platform's local-notification service: the game asks for a notification, fills it and hands it
// over; the platform shows it when it falls due. How a platform keeps, shows and cancels them is its own
// (the recording service keeps them in memory for headless runs and tests; the desktop one shows them
// through the session's notification service).
//
// Nothing can be made or scheduled before Initialize(): CreateNotification answers with none then.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Idempotent.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  // A fresh notification with its id taken, or none while the service is not initialised.
  virtual std::optional<LocalNotification> CreateNotification() = 0;
  // Keeps it until it falls due. Ignored (with a warning) while not initialised.
  virtual void ScheduleNotification(const LocalNotification& notification) = 0;
  // Removes the notifications on display (due by now). A platform may also drop the ones still waiting.
  virtual void DismissAllDisplayedNotifications() = 0;
};

}  // namespace engine
