#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

struct DBusConnection;
struct DBusMessage;

namespace desktop_test {

// A session bus of the test's own, started with dbus-run-session and ended with the object, so no test
// talks to the desktop it runs on. Address() is empty (and Problem() says why) where it cannot start.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  const std::string& Address() const { return _address; }
  const std::string& Problem() const { return _problem; }

 private:
  std::string _address;
  std::string _problem;
  pid_t _pid = -1;
  int _keepAlive = -1;  // the session ends when this pipe closes
};

// Stands in for the desktop's notification service on a bus: owns its name, answers Notify with new
// ids and CloseNotification, and keeps what it was asked. Serves on a thread of its own.
class StandInNotificationService {
 public:
  struct Notification {
    std::uint32_t id = 0;
    std::string appName;
    std::string appIcon;
    std::string summary;
    std::string body;
    std::string imagePath;
    std::string desktopEntry;
  };

  // False from Ready() when it could not connect or take the name.
  explicit StandInNotificationService(const std::string& busAddress);
  ~StandInNotificationService();
  StandInNotificationService(const StandInNotificationService&) = delete;
  StandInNotificationService& operator=(const StandInNotificationService&) = delete;

  bool Ready() const { return _connection != nullptr; }
  std::vector<Notification> Shown() const;
  std::vector<std::uint32_t> Closed() const;

 private:
  void Serve();
  void Handle(DBusMessage* message);

  DBusConnection* _connection = nullptr;
  mutable std::mutex _mutex;
  std::vector<Notification> _shown;
  std::vector<std::uint32_t> _closed;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

}  // namespace desktop_test
