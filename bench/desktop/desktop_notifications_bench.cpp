// The desktop's reminders on the game's thread: polling every pass of the window's loop, and what the
// service adds to start-up and quit (a thread for the bus, the scheduler's programs started, never
// waited for). Targets: no allocation per poll; start and quit together well under 10 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/backends/desktop/desktop_local_notifications.h"
#include "engine/core/log.h"
#include "engine/core/utc_clock.h"
#include "support/allocation_counter.h"

namespace {

// The scheduler's programs stand in as `true`; the bus is a socket that is not there, as on a desktop
// without a session bus.
engine::DesktopNotificationSettings StandInSettings() {
  engine::DesktopNotificationSettings settings;
  settings.busAddress = "unix:path=/nonexistent/tokentown-bench-bus";
  settings.systemdRun = "true";
  settings.systemctl = "true";
  settings.notifySend = "true";
  settings.requireUserManager = false;
  return settings;
}

void Schedule(engine::DesktopLocalNotifications& service, double now) {
  for (const double delay : {180.0, 14'400.0, 86'400.0}) {
    engine::LocalNotification notification = *service.CreateNotification();
    notification.title = "Your tokens are piling up!";
    notification.body = "Your buildings kept working while you were away.";
    notification.deliveryTime = now + delay;
    service.ScheduleNotification(notification);
  }
}

void BM_PollWhileRemindersWait(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::ManualUtcClock clock(1'700'000'000.0);
  engine::SetUtcClock(&clock);
  {
    engine::DesktopLocalNotifications service(StandInSettings());
    service.Initialize();
    Schedule(service, clock.NowSeconds());
    service.Poll();
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
      clock.Advance(1.0 / 60.0);
      service.Poll();
    }
    state.counters["allocations/poll"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    service.DismissAllDisplayedNotifications();
  }
  engine::SetUtcClock(nullptr);
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PollWhileRemindersWait);

// Start-up's share: the bus's thread started, the earlier run's timers cancelled.
void BM_Start(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    engine::DesktopLocalNotifications service(StandInSettings());
    service.Initialize();
    state.PauseTiming();
    service.Bus().WaitUntilIdle(std::chrono::seconds(5));
    service.HandOverAtQuit();
    service.Scheduler().WaitForAll();  // the programs end on their own; not part of the game's time
    state.ResumeTiming();
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond)->Iterations(50);

// Quit's share: three reminders handed over (argument 1; 0 without a scheduler), the bus's thread let go.
void BM_Quit(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::DesktopNotificationSettings settings = StandInSettings();
  settings.useSessionScheduler = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::DesktopLocalNotifications service(settings);
    service.Initialize();
    service.Bus().WaitUntilIdle(std::chrono::seconds(5));
    service.Scheduler().WaitForAll();
    Schedule(service, engine::UtcClock().NowSeconds());
    state.ResumeTiming();
    service.HandOverAtQuit();
    state.PauseTiming();
    service.Scheduler().WaitForAll();
    state.ResumeTiming();
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Quit)->Unit(benchmark::kMillisecond)->Iterations(50)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
