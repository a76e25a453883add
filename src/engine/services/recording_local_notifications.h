#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/local_notifications.h"

namespace engine {

// The local-notification service of headless runs and tests: keeps what it was asked to schedule and
// logs it. A notification counts as on display once its delivery time has passed and until it is
// dismissed; the ones still waiting stay through a dismissal.
class RecordingLocalNotifications final : public LocalNotifications {
 public:
  // Logs the first call.
  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }

  std::optional<LocalNotification> CreateNotification() override;
  void ScheduleNotification(const LocalNotification& notification) override;
  // Forgets every notification that is due by now, as the platform removes what it shows.
  void DismissAllDisplayedNotifications() override;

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
