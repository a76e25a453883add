/*
 * Keeps scheduled reminders in one waiting list, which they leave in one of three ways: Poll shows
 * those that are due, a dismissal drops them, or the hand-over at quit passes them to the
 * scheduler. Initialize has to come first, since nothing can be created or scheduled before it.
 */
#include "engine/backends/desktop/desktop_local_notifications.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/backends/desktop/notification_text.h"
#include "engine/core/log.h"
#include "engine/core/utc_clock.h"

namespace engine {

namespace {
// A pause schedules a handful; the room is kept so later pauses allocate nothing.
constexpr std::size_t ExpectedWaiting = 8;
}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(DesktopNotificationSettings settings)
    : _settings(std::move(settings)), _bus(_settings.busAddress), _scheduler(_settings) {
  _waiting.reserve(ExpectedWaiting);
}

DesktopLocalNotifications::~DesktopLocalNotifications() { HandOverAtQuit(); }

void DesktopLocalNotifications::Initialize() {
  if (_initialized) return;
  _initialized = true;
  _bus.Start();
  _scheduler.CancelHandedOver();
  Log::Info("Local notifications initialised (desktop notifications)");
}

std::optional<LocalNotification> DesktopLocalNotifications::CreateNotification() {
  if (!_initialized) return std::nullopt;
  LocalNotification notification;
  notification.id = _nextId++;
  return notification;
}

void DesktopLocalNotifications::ScheduleNotification(const LocalNotification& notification) {
  if (!_initialized || _handedOver) {
    Log::Warning(_handedOver ? "Local notifications: the run has ended, notification dropped"
                             : "Local notifications: not initialised, notification dropped");
    return;
  }
  _waiting.push_back(notification);
}

void DesktopLocalNotifications::DismissAllDisplayedNotifications() {
  // The flag spares the bus a close request when nothing was shown since the last dismissal.
  if (_shownSinceDismissal) _bus.CloseAll();
  _shownSinceDismissal = false;
  _waiting.clear();
}

void DesktopLocalNotifications::Poll() {
  if (!_waiting.empty()) {
    // One reading serves both passes below. With two, a reminder falling due in between would be
    // erased without having been shown.
    const double now = UtcClock().NowSeconds();
    // In the order scheduled, so reminders due together show in the game's order.
    for (const LocalNotification& notification : _waiting) {
      if (notification.deliveryTime > now) continue;
      _bus.Show(PlainNotificationText(notification.title), NotificationBodyText(notification.body), _settings.iconPath);
      _shownSinceDismissal = true;
    }
    std::erase_if(_waiting, [now](const LocalNotification& notification) { return notification.deliveryTime <= now; });
  }
  _bus.FlushLog();
  _scheduler.ReapFinished();
}

void DesktopLocalNotifications::HandOverAtQuit() {
  if (_handedOver) return;
  // Set first, so the destructor's call returns at once after an explicit one, and
  // ScheduleNotification drops whatever still arrives.
  _handedOver = true;
  if (!_initialized) return;
  // Needs the bus, so Stop comes last. A reminder that falls due between this Poll and the next
  // clock reading is still in the list and goes to the scheduler.
  Poll();
  _scheduler.HandOver(_waiting, UtcClock().NowSeconds());
  _waiting.clear();
  _bus.Stop(FreedesktopNotificationsClient::StopWait);
}

}  // namespace engine
