/*
 * Shows desktop notifications over the session's D-Bus from a worker thread, so that a slow or
 * absent service does not hold up the caller. Show and CloseAll only queue requests; Run takes
 * them in order and passes them to a BusSession, which owns the connection. The two sides meet in
 * Shared, under its mutex, and the worker's log lines wait there until FlushLog writes them on the
 * caller's thread. Start launches the worker once; Stop lets it finish the queue for a limited
 * time, then joins or detaches it.
 */
#include "engine/backends/desktop/freedesktop_notifications_client.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* ObjectPath = "/org/freedesktop/Notifications";
constexpr const char* Interface = "org.freedesktop.Notifications";
// Long enough for a notification service that the bus starts on the first call.
constexpr int CallTimeoutMilliseconds = 3000;

// A CloseAll request leaves the three texts empty. Show and CloseAll fill this by position, so the
// order of the members matters.
struct Request {
  enum class Kind { Show, CloseAll } kind = Kind::Show;
  std::string summary;
  std::string body;
  std::string iconPath;
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// The session bus's address without starting a bus: the environment's, or the per-user socket that a
// session with a user bus has. libdbus would otherwise try to launch a bus of its own.
std::string SessionBusAddress() {
  // A variable that is set but empty counts as not set, here and below.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && address[0] != '\0') {
    return address;
  }
  if (const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR"); runtimeDir != nullptr && runtimeDir[0] != '\0') {
    const std::string socket = std::string(runtimeDir) + "/bus";
    struct stat status {};
    // The path is used only if a socket is really there: a runtime directory D then gives
    // "unix:path=D/bus". Otherwise the result is empty, which Connect takes as no bus.
    if (stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) return "unix:path=" + socket;
  }
  return {};
}

// One dictionary entry of a{sv} with a string value.
void AppendStringHint(DBusMessageIter& hints, const char* key, const std::string& value) {
  DBusMessageIter entry;
  DBusMessageIter variant;
  // libdbus wants the address of a char pointer for a string, hence the local. It copies the text
  // into the message, so nothing here has to outlive the call.
  const char* text = value.c_str();
  dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_STRING_AS_STRING, &variant);
  dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(&hints, &entry);
}

// Appends the arguments in the fixed order and types of the Notify method; the service would
// refuse another order. The caller owns the returned message and must unref it; null means that it
// could not be allocated. D-Bus strings have to be valid UTF-8.
DBusMessage* NotifyCall(const Request& request) {
  DBusMessage* call = dbus_message_new_method_call(Service, ObjectPath, Interface, "Notify");
  if (call == nullptr) return nullptr;
  const char* appName = FreedesktopNotificationsClient::ApplicationName;
  // Zero replaces no earlier notification, so each call shows a new one.
  const dbus_uint32_t replacesId = 0;
  const char* appIcon = request.iconPath.c_str();
  const char* summary = request.summary.c_str();
  const char* body = request.body.c_str();
  const dbus_int32_t expireTimeout = -1;  // the service's own time

  DBusMessageIter arguments;
  DBusMessageIter actions;
  DBusMessageIter hints;
  dbus_message_iter_init_append(call, &arguments);
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &appName);
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_UINT32, &replacesId);
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &appIcon);
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &summary);
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &body);
  // There are no actions, but the method's signature still demands the array, so an empty one is
  // sent.
  dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions);
  dbus_message_iter_close_container(&arguments, &actions);
  dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &hints);
  AppendStringHint(hints, "desktop-entry", FreedesktopNotificationsClient::DesktopEntry);
  // The icon goes out both as an argument and as this hint. The argument has a fixed place and is
  // sent even when empty; the hint can be left out.
  if (!request.iconPath.empty()) AppendStringHint(hints, "image-path", request.iconPath);
  dbus_message_iter_close_container(&arguments, &hints);
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_INT32, &expireTimeout);
  return call;
}

}  // namespace

// Both the client and the worker hold this through a shared_ptr, so it lives until the later of
// the two lets go.
struct FreedesktopNotificationsClient::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Request> requests;
  std::vector<LogLine> logLines;
  std::string busAddress;
  bool stopRequested = false;
  // True from the beginning, so that WaitUntilIdle does not report idle before the first attempt
  // to connect is over.
  bool connecting = true;
  // Covers the request that has left the queue but is not done yet.
  bool working = false;
  bool finished = false;

  // Takes the mutex itself, and std::mutex is not recursive: calling this with the lock held would
  // deadlock. Run therefore connects and handles requests unlocked.
  void Log(LogLevel level, std::string text) {
    std::lock_guard lock(mutex);
    logLines.push_back({level, std::move(text)});
  }
};

namespace {

// The worker's side: one private connection, used only on the worker's thread.
class BusSession {
 public:
  using Logger = std::function<void(LogLevel, std::string)>;

  explicit BusSession(Logger log) : _log(std::move(log)) {}
  // libdbus requires a private connection to be closed before its last reference is dropped.
  ~BusSession() {
    if (_connection == nullptr) return;
    dbus_connection_close(_connection);
    dbus_connection_unref(_connection);
  }
  BusSession(const BusSession&) = delete;
  BusSession& operator=(const BusSession&) = delete;

  // A requested address wins over the session's own. There is one attempt; if it fails,
  // _connection stays null and Handle drops the requests, so the queue still empties.
  void Connect(const std::string& requestedAddress) {
    const std::string address = requestedAddress.empty() ? SessionBusAddress() : requestedAddress;
    if (address.empty()) {
      _log(LogLevel::Info, "Desktop notifications: no session bus; reminders are not shown while the game runs");
      return;
    }
    DBusError error;
    dbus_error_init(&error);
    // A private connection can be closed here without cutting off other users of libdbus in the
    // process.
    _connection = dbus_connection_open_private(address.c_str(), &error);
    if (_connection != nullptr) {
      // A bus that goes away must not end the game (libdbus's default for bus connections).
      dbus_connection_set_exit_on_disconnect(_connection, FALSE);
      // A connection opened by address has to register with the bus before it can call services.
      if (!dbus_bus_register(_connection, &error)) {
        dbus_connection_close(_connection);
        dbus_connection_unref(_connection);
        _connection = nullptr;
      }
    }
    if (_connection == nullptr) {
      // The message belongs to the error, so the text is built before dbus_error_free.
      _log(LogLevel::Info, std::string("Desktop notifications: cannot reach the session bus (") +
                               (error.message != nullptr ? error.message : "unknown error") +
                               "); reminders are not shown while the game runs");
    }
    dbus_error_free(&error);
  }

  void Handle(const Request& request) {
    if (_connection == nullptr) return;
    if (request.kind == Request::Kind::Show) {
      Notify(request);
    } else {
      CloseAll();
    }
    DropIncoming();
  }

 private:
  void Notify(const Request& request) {
    DBusMessage* call = NotifyCall(request);
    if (call == nullptr) return;
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(_connection, call, CallTimeoutMilliseconds, &error);
    dbus_message_unref(call);
    dbus_uint32_t serverId = 0;
    // A reply of the wrong type fails here too and takes the same branch as no reply. Later
    // requests are still tried after a failure; the two flags only limit each log line to one
    // appearance.
    if (reply != nullptr &&
        dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID)) {
      _shown.push_back(serverId);
      if (!_serviceFound) {
        _serviceFound = true;
        _log(LogLevel::Info, "Desktop notifications: shown by the session's notification service");
      }
    } else if (!_serviceMissingSaid) {
      _serviceMissingSaid = true;
      _log(LogLevel::Info, std::string("Desktop notifications: no notification service answered (") +
                               (error.message != nullptr ? error.message : "no reply") + "); the game plays on");
    }
    if (reply != nullptr) dbus_message_unref(reply);
    dbus_error_free(&error);
  }

  // Closes what this session has shown, by the ids the service returned. The list is emptied even
  // if some calls fail. Each call can wait up to 3 seconds, so three ids and a silent service can
  // take 9.
  void CloseAll() {
    for (const dbus_uint32_t serverId : _shown) {
      DBusMessage* call = dbus_message_new_method_call(Service, ObjectPath, Interface, "CloseNotification");
      if (call == nullptr) continue;
      dbus_message_append_args(call, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID);
      // Waiting for the answer keeps the requests in order with the next ones; an error (the
      // notification had gone already) changes nothing.
      DBusError error;
      dbus_error_init(&error);
      DBusMessage* reply = dbus_connection_send_with_reply_and_block(_connection, call, CallTimeoutMilliseconds, &error);
      dbus_message_unref(call);
      if (reply != nullptr) dbus_message_unref(reply);
      dbus_error_free(&error);
    }
    _shown.clear();
  }

  // Signals the bus sends unasked (the name it gave us) would pile up unread.
  void DropIncoming() {
    // A timeout of 0 reads what has already arrived without waiting. Each popped message belongs
    // to the caller and has to be released.
    dbus_connection_read_write(_connection, 0);
    while (DBusMessage* message = dbus_connection_pop_message(_connection)) dbus_message_unref(message);
  }

  Logger _log;
  DBusConnection* _connection = nullptr;
  std::vector<dbus_uint32_t> _shown;
  bool _serviceFound = false;
  bool _serviceMissingSaid = false;
};

}  // namespace

// Shared exists from here on, so requests made before Start are kept and handled once the worker
// runs.
FreedesktopNotificationsClient::FreedesktopNotificationsClient(std::string busAddress)
    : _busAddress(std::move(busAddress)), _shared(std::make_shared<Shared>()) {}

FreedesktopNotificationsClient::~FreedesktopNotificationsClient() { Stop(StopWait); }

// Does nothing while a worker is running, and nothing after a Stop that ended one, because
// stopRequested is not reset.
void FreedesktopNotificationsClient::Start() {
  if (_worker.joinable()) return;
  {
    std::lock_guard lock(_shared->mutex);
    if (_shared->finished || _shared->stopRequested) return;
    // Written before the thread is created, which is why Run can read it without the lock.
    _shared->busAddress = _busAddress;
  }
  dbus_threads_init_default();
  // The thread gets its own shared_ptr and no pointer to the client, so it may outlive the client
  // after a detach.
  _worker = std::thread(&FreedesktopNotificationsClient::Run, _shared);
}

void FreedesktopNotificationsClient::Show(std::string summary, std::string body, std::string iconPath) {
  std::lock_guard lock(_shared->mutex);
  _shared->requests.push_back({Request::Kind::Show, std::move(summary), std::move(body), std::move(iconPath)});
  // The worker, WaitUntilIdle and Stop wait on the same condition, so all are woken; notify_one
  // could wake the wrong one.
  _shared->changed.notify_all();
}

// Takes its place in the queue: notifications asked for earlier are shown first and then closed,
// later ones stay.
void FreedesktopNotificationsClient::CloseAll() {
  std::lock_guard lock(_shared->mutex);
  _shared->requests.push_back({Request::Kind::CloseAll, {}, {}, {}});
  _shared->changed.notify_all();
}

void FreedesktopNotificationsClient::FlushLog() {
  std::vector<LogLine> lines;
  {
    std::lock_guard lock(_shared->mutex);
    if (_shared->logLines.empty()) return;
    // Swapping keeps the lock short, and the lines are written without it, so the worker is not
    // held up by the log.
    lines.swap(_shared->logLines);
  }
  for (const LogLine& line : lines) Log::Write(line.level, line.text);
}

// Gives false when the time runs out, which is also the result if the worker was never started. A
// finished worker counts as idle.
bool FreedesktopNotificationsClient::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(_shared->mutex);
  return _shared->changed.wait_for(lock, timeout, [&] {
    return _shared->finished || (!_shared->connecting && !_shared->working && _shared->requests.empty());
  });
}

// Either way out leaves _worker not joinable, so a second call, such as the destructor's after an
// explicit Stop, returns at once.
void FreedesktopNotificationsClient::Stop(std::chrono::milliseconds wait) {
  if (!_worker.joinable()) return;
  bool finished = false;
  {
    std::unique_lock lock(_shared->mutex);
    _shared->stopRequested = true;
    _shared->changed.notify_all();
    finished = _shared->changed.wait_for(lock, wait, [&] { return _shared->finished; });
  }
  // A worker stuck in a call on the bus holds only the shared state, which it keeps alive itself.
  if (finished) {
    // The worker sets finished as its last act, so this join is short.
    _worker.join();
  } else {
    _worker.detach();
  }
  FlushLog();
}

void FreedesktopNotificationsClient::Run(std::shared_ptr<Shared> shared) {
  {
    // Declared before the lock, so on leaving the block the lock is released first and the
    // connection is then closed without it. Both happen before finished is set below.
    BusSession session([&shared](LogLevel level, std::string text) { shared->Log(level, std::move(text)); });
    session.Connect(shared->busAddress);
    std::unique_lock lock(shared->mutex);
    shared->connecting = false;
    shared->changed.notify_all();
    for (;;) {
      shared->changed.wait(lock, [&] { return shared->stopRequested || !shared->requests.empty(); });
      // What was asked before the stop is still done: the close of a return, the last reminders.
      if (shared->requests.empty()) break;
      Request request = std::move(shared->requests.front());
      shared->requests.pop_front();
      // Set under the same lock as the pop, so that no waiter sees an empty queue while this
      // request is still being handled.
      shared->working = true;
      lock.unlock();
      session.Handle(request);
      lock.lock();
      shared->working = false;
      shared->changed.notify_all();
    }
  }
  std::lock_guard lock(shared->mutex);
  shared->finished = true;
  shared->changed.notify_all();
}

}  // namespace engine
