/*
 * Gives the notification tests a session bus of their own and a small notification service on it
 * that records what it is asked to do. The bus is a child process that lives as long as a pipe
 * held by its owner stays open. The service claims the notification name on that bus and then
 * answers calls on its own thread, while the tests read copies of its records under a mutex. The
 * bus must outlive the service connected to it.
 */
#include "stand_in_notification_service.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/backends/desktop/desktop_notification_settings.h"

extern char** environ;

namespace desktop_test {

PrivateSessionBus::PrivateSessionBus() {
  const std::string runSession = engine::FindProgram("dbus-run-session");
  if (runSession.empty()) {
    _problem = "dbus-run-session is not installed (Debian package dbus-daemon)";
    return;
  }
  int input[2];
  int output[2];
  // Close-on-exec keeps the child from inheriting the pipe ends it is not given. If it held a copy
  // of the input's write end, its `cat` would never see the end of input and the session would
  // never stop.
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    _problem = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  // The session's program prints the bus's address, then lives until its input closes.
  const char* argv[] = {runSession.c_str(), "--", "sh", "-c",
                        "printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat >/dev/null", nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, input[0], 0);
  posix_spawn_file_actions_adddup2(&files, output[1], 1);
  // posix_spawn returns its error number directly, so errno is not consulted.
  const int error = posix_spawn(&_pid, runSession.c_str(), &files, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&files);
  close(input[0]);
  // With this copy of the write end closed, the read below ends if the child dies before printing
  // anything, instead of blocking for good.
  close(output[1]);
  _keepAlive = input[1];
  if (error != 0) {
    // After a failed spawn the pid has no defined value; -1 keeps the destructor from waiting for
    // it.
    _pid = -1;
    close(output[0]);
    _problem = std::string("dbus-run-session did not start: ") + std::strerror(error);
    return;
  }
  // Reads up to the line break only, because the session keeps the pipe open and waiting for its
  // end would block.
  std::string line;
  char c = 0;
  while (read(output[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  close(output[0]);
  if (line.empty()) {
    _problem = "dbus-run-session gave no bus address";
    return;
  }
  _address = line;
}

PrivateSessionBus::~PrivateSessionBus() {
  // Must come before the wait: closing the pipe ends `cat`, which ends the session. In the other
  // order waitpid would wait forever.
  if (_keepAlive >= 0) close(_keepAlive);
  if (_pid > 0) {
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

StandInNotificationService::StandInNotificationService(const std::string& busAddress) {
  DBusError error;
  dbus_error_init(&error);
  // A private connection belongs to this object alone, which is what allows it to be closed
  // explicitly.
  DBusConnection* connection = dbus_connection_open_private(busAddress.c_str(), &error);
  if (connection != nullptr) {
    // With this flag on, libdbus would end the whole test process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    // Registering has to come before asking for a name. Without queueing, a name that is already
    // taken fails at once, and the connection is dropped.
    const bool owned =
        dbus_bus_register(connection, &error) &&
        dbus_bus_request_name(connection, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    if (owned) {
      _connection = connection;
    } else {
      dbus_connection_close(connection);
      dbus_connection_unref(connection);
    }
  }
  dbus_error_free(&error);
  if (_connection != nullptr) _thread = std::thread(&StandInNotificationService::Serve, this);
}

StandInNotificationService::~StandInNotificationService() {
  _stop = true;
  // The thread uses the connection, so it has to finish before the close; it notices the stop
  // within about 20 ms.
  if (_thread.joinable()) _thread.join();
  if (_connection != nullptr) {
    dbus_connection_close(_connection);
    dbus_connection_unref(_connection);
  }
}

std::vector<StandInNotificationService::Notification> StandInNotificationService::Shown() const {
  std::lock_guard lock(_mutex);
  return _shown;
}

std::vector<std::uint32_t> StandInNotificationService::Closed() const {
  std::lock_guard lock(_mutex);
  return _closed;
}

void StandInNotificationService::Serve() {
  while (!_stop) {
    // Waits for the socket, a short while at a time, to see the stop.
    if (!dbus_connection_read_write(_connection, 20)) break;
    // One read can bring in several messages, so the queue is emptied before waiting again. Each
    // popped message is owned here and has to be released.
    while (DBusMessage* message = dbus_connection_pop_message(_connection)) {
      Handle(message);
      dbus_message_unref(message);
    }
  }
}

namespace {

std::string NextString(DBusMessageIter& iter) {
  const char* text = "";
  // Another type yields an empty string, but the iterator still moves on, so the arguments after
  // it keep their places. The text points into the message and is copied on return.
  if (dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&iter, &text);
  dbus_message_iter_next(&iter);
  return text;
}

}  // namespace

void StandInNotificationService::Handle(DBusMessage* message) {
  const char* interface = "org.freedesktop.Notifications";
  DBusMessage* reply = nullptr;
  if (dbus_message_is_method_call(message, interface, "Notify")) {
    Notification notification;
    DBusMessageIter iter;
    dbus_message_iter_init(message, &iter);
    notification.appName = NextString(iter);
    dbus_message_iter_next(&iter);  // replaces_id
    notification.appIcon = NextString(iter);
    notification.summary = NextString(iter);
    notification.body = NextString(iter);
    dbus_message_iter_next(&iter);  // actions
    DBusMessageIter hints;
    dbus_message_iter_recurse(&iter, &hints);
    while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
      DBusMessageIter entry;
      DBusMessageIter value;
      dbus_message_iter_recurse(&hints, &entry);
      const std::string key = NextString(entry);
      // NextString has moved the entry from its key to the variant, which is opened here to reach
      // the value. Other hints are passed over.
      dbus_message_iter_recurse(&entry, &value);
      if (key == "image-path") notification.imagePath = NextString(value);
      if (key == "desktop-entry") notification.desktopEntry = NextString(value);
      dbus_message_iter_next(&hints);
    }
    {
      std::lock_guard lock(_mutex);
      // Ids count from 1 in order of arrival. The record is stored before the reply is sent, so a
      // caller that has its reply can rely on finding it in Shown().
      notification.id = static_cast<std::uint32_t>(_shown.size() + 1);
      _shown.push_back(notification);
    }
    reply = dbus_message_new_method_return(message);
    const dbus_uint32_t id = notification.id;
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
  } else if (dbus_message_is_method_call(message, interface, "CloseNotification")) {
    dbus_uint32_t id = 0;
    dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    {
      std::lock_guard lock(_mutex);
      _closed.push_back(id);
    }
    reply = dbus_message_new_method_return(message);
  } else if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
    // An error answer spares the caller from waiting for a timeout. Signals and replies get no
    // answer and leave at the check below.
    reply = dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "not served by the stand-in");
  }
  if (reply == nullptr) return;
  dbus_connection_send(_connection, reply, nullptr);
  dbus_connection_flush(_connection);
  dbus_message_unref(reply);
}

}  // namespace desktop_test
