/*
 * Fills the notification settings from the environment and looks programs up on disk, with no
 * state kept between calls.
 */
#include "engine/backends/desktop/desktop_notification_settings.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// An empty variable counts as unset, so setting TOKENTOWN_SYSTEMCTL to nothing keeps the default
// program.
const char* NonEmptyEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

DesktopNotificationSettings DesktopNotificationSettings::FromEnvironment(std::string iconPath) {
  DesktopNotificationSettings settings;
  settings.iconPath = std::move(iconPath);
  if (const char* systemdRun = NonEmptyEnvironment("TOKENTOWN_SYSTEMD_RUN")) {
    settings.systemdRun = systemdRun;
    settings.requireUserManager = false;
  }
  if (const char* systemctl = NonEmptyEnvironment("TOKENTOWN_SYSTEMCTL")) {
    settings.systemctl = systemctl;
    settings.requireUserManager = false;
  }
  return settings;
}

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
  const char* path = NonEmptyEnvironment("PATH");
  // The fallback serves an empty PATH as well as a missing one.
  std::string_view directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!directories.empty()) {
    const std::size_t colon = directories.find(':');
    const std::string_view directory = directories.substr(0, colon);
    // Cuts off the entry just read: "/a:/b" gives "/a" and leaves "/b". Without a colon the entry
    // is the whole rest, and the empty view ends the loop.
    directories = colon == std::string_view::npos ? std::string_view() : directories.substr(colon + 1);
    if (directory.empty()) continue;  // an empty entry would mean the working directory: never trusted
    std::string candidate(directory);
    candidate += '/';
    candidate += name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace engine
