#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/backends/desktop/desktop_notification_settings.h"
#include "engine/services/local_notifications.h"

namespace engine {

// Reminders that outlive the game: at quit, each one still due is handed to the user's service manager
// as a transient timer that runs notify-send at its time; at the next start those timers are cancelled.
// Every timer's name starts with UnitPrefix, so the game cancels only its own.
//
// The programs are started, never waited for (a service manager may take a while to answer, and quit
// must stay quick); their arguments are passed one by one, with no shell between. Without a service
// manager or the programs it says so once in the log and does nothing.
class SessionReminderScheduler {
 public:
  static constexpr const char* UnitPrefix = "tokentown-reminder-";
  static constexpr const char* ApplicationName = "Token Town";

  explicit SessionReminderScheduler(DesktopNotificationSettings settings);
  SessionReminderScheduler(const SessionReminderScheduler&) = delete;
  SessionReminderScheduler& operator=(const SessionReminderScheduler&) = delete;

  // Stops the timers an earlier run handed over.
  void CancelHandedOver();
  // One timer for each notification due after `nowSeconds`; the ones due by then are left out.
  void HandOver(const std::vector<LocalNotification>& notifications, double nowSeconds);

  // Collects the programs that have ended, without waiting.
  void ReapFinished();
  // Waits until every program started so far has ended (tests read what a stand-in wrote).
  void WaitForAll();

 private:
  bool Available();
  void Start(const std::string& program, const std::vector<std::string>& arguments);

  DesktopNotificationSettings _settings;
  std::vector<pid_t> _running;
  bool _checked = false;
  bool _available = false;
  std::string _systemdRunPath;
  std::string _systemctlPath;
  std::string _notifySendPath;
};

// The transient timer's calendar time for seconds since 1970, in UTC ("2026-12-25 01:00:00 UTC").
std::string CalendarTime(double secondsSince1970);

}  // namespace engine
