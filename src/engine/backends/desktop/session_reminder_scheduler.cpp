/*
 * Turns notifications into command lines for the session's service manager and starts them as
 * child processes. CancelHandedOver and HandOver both ask Available first, which looks the
 * programs up once and remembers the answer, then go through Start, which spawns without waiting
 * and keeps the pid in _running. ReapFinished or WaitForAll has to be called later to collect
 * those children; until then the ended ones stay as zombies.
 */
#include "engine/backends/desktop/session_reminder_scheduler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "engine/backends/desktop/notification_text.h"
#include "engine/core/log.h"

// POSIX leaves this declaration to the program. Start passes it on, so the children get the game's
// environment.
extern char** environ;

namespace engine {

namespace {

// The user's service manager listens here while it runs; looking costs one stat and no waiting.
bool UserManagerRunning() {
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeDir == nullptr || runtimeDir[0] == '\0') return false;
  struct stat status {};
  return stat((std::string(runtimeDir) + "/systemd/private").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

std::string CalendarTime(double secondsSince1970) {
  // Rounded up because the text holds whole seconds and must not name a moment before the one
  // asked for: 100.2 becomes 101, written as 1970-01-01 00:01:41 UTC.
  const std::time_t seconds = static_cast<std::time_t>(std::ceil(secondsSince1970));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

SessionReminderScheduler::SessionReminderScheduler(DesktopNotificationSettings settings)
    : _settings(std::move(settings)) {}

bool SessionReminderScheduler::Available() {
  // The first answer stands for the object's life: a service manager that starts later is not
  // noticed, and the log line below is written at most once.
  if (_checked) return _available;
  _checked = true;
  // Switched off by the settings, this leaves _available false and logs nothing.
  if (!_settings.useSessionScheduler) return false;
  _systemdRunPath = FindProgram(_settings.systemdRun);
  _systemctlPath = FindProgram(_settings.systemctl);
  _notifySendPath = FindProgram(_settings.notifySend);
  std::string missing;
  if (_settings.requireUserManager && !UserManagerRunning()) missing = "the user's service manager is not running";
  for (const auto& [path, name] : {std::pair{&_systemdRunPath, &_settings.systemdRun},
                                   std::pair{&_systemctlPath, &_settings.systemctl},
                                   std::pair{&_notifySendPath, &_settings.notifySend}}) {
    // The first reason found is the one reported, so a stopped service manager hides a missing
    // program.
    if (missing.empty() && path->empty()) missing = "no program " + *name;
  }
  _available = missing.empty();
  if (!_available) Log::Info("Reminders after quitting: no session scheduler (" + missing + "); none are handed over");
  return _available;
}

void SessionReminderScheduler::CancelHandedOver() {
  if (!Available()) return;
  // With no shell between, the asterisk reaches systemctl as it is, and systemctl matches it
  // against the names of the loaded units.
  Start(_systemctlPath, {"--user", "--quiet", "stop", std::string(UnitPrefix) + "*.timer"});
}

void SessionReminderScheduler::HandOver(const std::vector<LocalNotification>& notifications, double nowSeconds) {
  if (notifications.empty() || !Available()) return;
  int handedOver = 0;
  for (const LocalNotification& notification : notifications) {
    if (notification.deliveryTime <= nowSeconds) continue;
    const std::string due = CalendarTime(notification.deliveryTime);
    // The unit name joins the due second and the id: delivery at 1700000000.4 with id 7 gives
    // tokentown-reminder-1700000001-7. AccuracySec narrows systemd's default window of one minute,
    // and the first "--" ends systemd-run's own options, so what follows is the command for the
    // timer to run.
    std::vector<std::string> arguments = {
        "--user",
        "--quiet",
        "--collect",
        "--unit=" + std::string(UnitPrefix) + std::to_string(static_cast<long long>(std::ceil(notification.deliveryTime))) +
            "-" + std::to_string(notification.id),
        "--on-calendar=" + due,
        "--timer-property=AccuracySec=1s",
        "--",
        _notifySendPath,
        std::string("--app-name=") + ApplicationName,
    };
    if (!_settings.iconPath.empty()) arguments.push_back("--icon=" + ServiceManagerArgument(_settings.iconPath));
    // After "--" a text that starts with '-' is a text, not an option.
    arguments.push_back("--");
    // Dollar signs are doubled last, on text already cut to its limit, so the cut cannot split a
    // pair. The title gets no entities, as only the body is escaped for markup.
    arguments.push_back(ServiceManagerArgument(PlainNotificationText(notification.title)));
    arguments.push_back(ServiceManagerArgument(NotificationBodyText(notification.body)));
    Start(_systemdRunPath, arguments);
    ++handedOver;
  }
  if (handedOver > 0) Log::Info("Reminders after quitting: " + std::to_string(handedOver) + " handed to the session scheduler");
}

void SessionReminderScheduler::Start(const std::string& program, const std::vector<std::string>& arguments) {
  // These pointers borrow from program and arguments, which outlive the spawn call. The two extra
  // slots are for the program name and the closing null that posix_spawn needs.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // Nothing of the game's terminal or files reaches the programs.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (const int descriptor : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&files, descriptor, "/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
  pid_t pid = 0;
  // posix_spawn returns its error code instead of setting errno, hence the strerror on the result.
  const int error = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) {
    Log::Warning("Reminders after quitting: cannot start " + program + ": " + std::strerror(error));
    return;
  }
  _running.push_back(pid);
}

void SessionReminderScheduler::ReapFinished() {
  // With WNOHANG, waitpid gives 0 for a child still running, and its pid stays listed. ECHILD
  // means there is no such child left to collect, so that pid is dropped too.
  std::erase_if(_running, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

void SessionReminderScheduler::WaitForAll() {
  for (const pid_t pid : _running) {
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again; any other failure moves on to
    // the next pid.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  _running.clear();
}

}  // namespace engine
