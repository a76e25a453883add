#pragma once

#include <cstdint>
#include <vector>

#include "engine/backends/desktop/desktop_notification_settings.h"
#include "engine/backends/desktop/freedesktop_notifications_client.h"
#include "engine/backends/desktop/session_reminder_scheduler.h"
#include "engine/services/local_notifications.h"

namespace engine {

// The desktop's local notifications. While the game runs (minimised too: the window's loop polls this
// even when the game's clock stands still) a reminder that falls due is shown through the desktop's
// notification service. At quit the reminders still waiting go to the session's scheduler, and the next
// start cancels them. Coming back to the game closes what is on display and drops what is still
// waiting, so the reminders of earlier pauses never pile up.
//
// Game thread only; the bus is talked to on the client's own thread. Due times are read from the
// engine's UTC clock.
class DesktopLocalNotifications final : public LocalNotifications {
 public:
  explicit DesktopLocalNotifications(DesktopNotificationSettings settings);
  // Hands over what is still waiting, if HandOverAtQuit() has not run.
  ~DesktopLocalNotifications() override;
  DesktopLocalNotifications(const DesktopLocalNotifications&) = delete;
  DesktopLocalNotifications& operator=(const DesktopLocalNotifications&) = delete;

  // Connects to the bus (on the client's thread) and cancels the reminders an earlier run handed over.
  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }
  std::optional<LocalNotification> CreateNotification() override;
  void ScheduleNotification(const LocalNotification& notification) override;
  // Closes the notifications on display and drops the ones still waiting.
  void DismissAllDisplayedNotifications() override;

  // Every pass of the window's loop: shows what has fallen due, writes the bus's log lines, collects
  // the scheduler's finished programs. Allocates nothing while nothing falls due.
  void Poll();
  // The end of the run: shows what is due, hands the rest to the session's scheduler and lets the bus
  // go. Once; never waits on the bus or the scheduler for more than a few milliseconds.
  void HandOverAtQuit();

  // Scheduled and neither shown nor dropped, in the order scheduled.
  const std::vector<LocalNotification>& Waiting() const { return _waiting; }
  // For tests of the services behind it.
  FreedesktopNotificationsClient& Bus() { return _bus; }
  SessionReminderScheduler& Scheduler() { return _scheduler; }

 private:
  DesktopNotificationSettings _settings;
  FreedesktopNotificationsClient _bus;
  SessionReminderScheduler _scheduler;
  std::vector<LocalNotification> _waiting;
  std::int32_t _nextId = 1;
  bool _initialized = false;
  bool _shownSinceDismissal = false;
  bool _handedOver = false;
};

}  // namespace engine
