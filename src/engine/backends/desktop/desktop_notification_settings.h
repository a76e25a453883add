#pragma once

#include <string>

namespace engine {

// Where the desktop's reminders go: the session bus with its notification service while the game runs,
// the session's service manager once it has quit. Tests point both at stand-ins.
struct DesktopNotificationSettings {
  // A D-Bus address; empty for the user's session bus (DBUS_SESSION_BUS_ADDRESS).
  std::string busAddress;
  // Programs of the hand-over, by name (looked up in PATH) or by path.
  std::string systemdRun = "systemd-run";
  std::string systemctl = "systemctl";
  std::string notifySend = "notify-send";
  // The hand-over needs the user's service manager running; a stand-in scheduler does without.
  bool requireUserManager = true;
  // Off for runs that must leave the player's session as they found it (counted runs: screenshots,
  // benchmarks): then nothing is handed over at quit, and nothing handed over earlier is cancelled.
  bool useSessionScheduler = true;
  // The game's icon (an image file), shown for both the small and the large icon; empty for none.
  std::string iconPath;

  // The defaults, with TOKENTOWN_SYSTEMD_RUN and TOKENTOWN_SYSTEMCTL naming other programs for the
  // hand-over (a stand-in scheduler: then no service manager is required).
  static DesktopNotificationSettings FromEnvironment(std::string iconPath);
};

// The program's path: `name` itself when it holds a '/', otherwise the first executable of that name
// in PATH. Empty when there is none. Only file-system look-ups, so it costs microseconds.
std::string FindProgram(const std::string& name);

}  // namespace engine
