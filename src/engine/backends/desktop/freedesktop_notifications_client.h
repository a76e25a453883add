#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace engine {

// Shows notifications through the desktop's notification service (the freedesktop.org notifications
// interface on the session bus). A call on the bus may wait on the other side for a long time (a busy
// or hung service, a bus that does not answer), so every bus call runs on a thread of its own and the
// game's thread only queues requests: showing, closing and stopping never wait on the bus.
//
// The worker's log lines are queued too, and written by FlushLog() on the game's thread, which owns the
// log. A missing bus or notification service is said once, and the game plays on.
class FreedesktopNotificationsClient {
 public:
  static constexpr const char* ApplicationName = "Token Town";
  static constexpr const char* DesktopEntry = "tokentown";

  // An empty address means the user's session bus.
  explicit FreedesktopNotificationsClient(std::string busAddress);
  // Stops the worker, waiting at most StopWait for it.
  ~FreedesktopNotificationsClient();
  FreedesktopNotificationsClient(const FreedesktopNotificationsClient&) = delete;
  FreedesktopNotificationsClient& operator=(const FreedesktopNotificationsClient&) = delete;

  // Starts the worker, which connects to the bus. Once.
  void Start();
  // Shows one notification now. `iconPath` may be empty. The texts must be valid UTF-8 (see
  // notification_text.h).
  void Show(std::string summary, std::string body, std::string iconPath);
  // Closes every notification shown so far that is still on display.
  void CloseAll();

  // Writes the worker's queued log lines.
  void FlushLog();
  // Waits until the worker has connected (or failed to) and has done every request queued so far;
  // false when that took longer than `timeout`. For tests, which then read what a stand-in received.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);
  // The worker finishes what it is doing and ends; after `wait` it is left to end on its own.
  void Stop(std::chrono::milliseconds wait);

  static constexpr std::chrono::milliseconds StopWait{20};

 private:
  struct Shared;
  static void Run(std::shared_ptr<Shared> shared);

  std::string _busAddress;
  std::shared_ptr<Shared> _shared;
  std::thread _worker;
};

}  // namespace engine
