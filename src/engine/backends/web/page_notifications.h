#pragma once

#include <optional>

#include "engine/services/local_notifications.h"

namespace engine {

// Return reminders in a browser: a page cannot show a notification once it is closed without a push
// server, which this game does not have, so reminders are made and dropped without a word (a line per
// reminder would only fill the log and the storage it is copied to).
class PageNotifications final : public LocalNotifications {
 public:
  void Initialize() override { _initialized = true; }
  bool IsInitialized() const override { return _initialized; }
  std::optional<LocalNotification> CreateNotification() override;
  void ScheduleNotification(const LocalNotification&) override {}
  void DismissAllDisplayedNotifications() override {}

 private:
  bool _initialized = false;
  std::int32_t _nextId = 1;
};

}  // namespace engine
