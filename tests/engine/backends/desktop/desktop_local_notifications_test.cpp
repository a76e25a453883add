#include "engine/backends/desktop/desktop_local_notifications.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stand_in_notification_service.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

namespace {

using desktop_test::PrivateSessionBus;
using desktop_test::StandInNotificationService;
using engine::DesktopLocalNotifications;
using engine::DesktopNotificationSettings;

// A limit in real time for the bus to finish its work; the reminder delays below pass on the test
// clock instead.
constexpr std::chrono::milliseconds BusTimeout{10'000};
constexpr double Reminders[] = {180.0, 14'400.0, 86'400.0};

// A stand-in for the session's scheduler: every call writes its program name and arguments, one a line,
// to a file of its own (the calls at quit run side by side).
class StandInScheduler {
 public:
  StandInScheduler() {
    for (const char* name : {"systemd-run", "systemctl", "notify-send"}) {
      const std::string path = _dir.File(name);
      // The shell's process id, `$$`, names the file, so calls running at once do not overwrite
      // each other. As each argument goes on a line of its own, an argument that held a line break
      // would show up as two. The temporary stream closes at the end of this statement, so the
      // script is complete before it can be run.
      std::ofstream(path) << "#!/bin/sh\n{ echo \"${0##*/}\"; printf '%s\\n' \"$@\"; } > \"" << _dir.Path()
                          << "/call.$$\"\n";
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
  }

  DesktopNotificationSettings Settings(const std::string& busAddress) const {
    DesktopNotificationSettings settings;
    settings.busAddress = busAddress;
    settings.systemdRun = _dir.File("systemd-run");
    settings.systemctl = _dir.File("systemctl");
    settings.notifySend = NotifySend();
    settings.requireUserManager = false;
    // The space in the path is deliberate test data: it has to arrive inside one argument, not
    // split in two.
    settings.iconPath = "/games/token town/tokentown.svg";
    return settings;
  }

  // Never run by the test: the timers that would run it are the scheduler's.
  std::string NotifySend() const { return _dir.File("notify-send"); }

  // Each call's lines, sorted (side by side, they ran in no set order), then forgotten.
  std::vector<std::vector<std::string>> TakeCalls() {
    std::vector<std::vector<std::string>> calls;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
      // The scripts live in the same directory as the call files, and only the prefix tells them
      // apart.
      if (entry.path().filename().string().rfind("call.", 0) != 0) continue;
      std::ifstream in(entry.path());
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      calls.push_back(lines);
      std::filesystem::remove(entry.path());
    }
    // Vectors compare line by line, so two systemd-run calls are ordered by the first line that
    // differs, the unit name. The reminder due at 1700000180 therefore comes before the one due at
    // 1700014400.
    std::sort(calls.begin(), calls.end());
    return calls;
  }

 private:
  support::TempDir _dir;
};

class DesktopLocalNotificationsTest : public support::RuntimeFixture {
 protected:
  engine::LocalNotification Reminder(DesktopLocalNotifications& service, double delay, std::string title,
                                     std::string body = "come back") {
    engine::LocalNotification notification = *service.CreateNotification();
    notification.title = std::move(title);
    notification.body = std::move(body);
    notification.smallIcon = "small_icon";
    notification.largeIcon = "large_icon";
    // The delivery time is absolute, counted from the test clock at this call: with the clock at
    // 1700000000, a delay of 180 gives 1700000180. Moving the clock afterwards does not shift it.
    notification.deliveryTime = Clock().NowSeconds() + delay;
    return notification;
  }
  // What a pause schedules: three reminders, after 3 minutes, 4 hours and a day.
  void Pause(DesktopLocalNotifications& service) {
    for (std::size_t i = 0; i < std::size(Reminders); ++i) {
      service.ScheduleNotification(Reminder(service, Reminders[i], "Reminder " + std::to_string(i + 1)));
    }
  }
  // The window's loop runs while minimised: the clock moves, the service polls, the bus does its work.
  void MinimisedUntil(DesktopLocalNotifications& service, double utcSeconds) {
    // Takes an absolute time, not a delay. The clock has to move before the first poll, or the
    // reminders meant to be due would still be waiting.
    Clock().Set(utcSeconds);
    service.Poll();
    ASSERT_TRUE(service.Bus().WaitUntilIdle(BusTimeout));
    service.Poll();  // the bus's log lines
  }

  StandInScheduler scheduler;
};

class DesktopRemindersOnTheBusTest : public DesktopLocalNotificationsTest {
 protected:
  void SetUp() override {
    // A skip here leaves both pointers null, yet TearDown still runs; resetting a null pointer
    // does nothing.
    if (!bus.Problem().empty()) GTEST_SKIP() << "no private session bus: " << bus.Problem();
    notificationService = std::make_unique<StandInNotificationService>(bus.Address());
    ASSERT_TRUE(notificationService->Ready());
    service = std::make_unique<DesktopLocalNotifications>(scheduler.Settings(bus.Address()));
    service->Initialize();
  }
  void TearDown() override {
    service.reset();
    notificationService.reset();
    DesktopLocalNotificationsTest::TearDown();
  }

  std::vector<std::string> ShownSummaries() const {
    std::vector<std::string> summaries;
    for (const auto& notification : notificationService->Shown()) summaries.push_back(notification.summary);
    return summaries;
  }

  // Declared first and so destroyed last, after both of its users.
  PrivateSessionBus bus;
  std::unique_ptr<StandInNotificationService> notificationService;
  std::unique_ptr<DesktopLocalNotifications> service;
};

TEST_F(DesktopRemindersOnTheBusTest, EachReminderShowsAtItsTimeWhileMinimisedAndReturningClosesThem) {
  const double pausedAt = Clock().NowSeconds();
  Pause(*service);

  struct Moment {
    double secondsAway;
    std::vector<std::string> shown;
  };
  const Moment moments[] = {
      {179, {}},
      {180, {"Reminder 1"}},
      {14'399, {"Reminder 1"}},
      {14'400, {"Reminder 1", "Reminder 2"}},
      {86'400, {"Reminder 1", "Reminder 2", "Reminder 3"}},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.secondsAway);
    MinimisedUntil(*service, pausedAt + moment.secondsAway);
    EXPECT_EQ(ShownSummaries(), moment.shown);
  }
  const auto shown = notificationService->Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].appName, "Token Town");
  EXPECT_EQ(shown[0].body, "come back");
  // The icon comes from the settings; the "small_icon" and "large_icon" names that Reminder()
  // fills in do not reach the bus.
  EXPECT_EQ(shown[0].appIcon, "/games/token town/tokentown.svg");
  EXPECT_EQ(shown[0].imagePath, "/games/token town/tokentown.svg");
  EXPECT_EQ(shown[0].desktopEntry, "tokentown");
  EXPECT_TRUE(Logs().Has(engine::LogLevel::Info, "Desktop notifications: shown by the session's notification service"));

  service->DismissAllDisplayedNotifications();
  ASSERT_TRUE(service->Bus().WaitUntilIdle(BusTimeout));
  EXPECT_EQ(notificationService->Closed(), (std::vector<std::uint32_t>{shown[0].id, shown[1].id, shown[2].id}));
}

TEST_F(DesktopRemindersOnTheBusTest, ReturningDropsTheRemindersStillWaitingSoPausesNeverPileUp) {
  const double firstPause = Clock().NowSeconds();
  Pause(*service);
  MinimisedUntil(*service, firstPause + 200);
  service->DismissAllDisplayedNotifications();  // back in the game after 200 s

  const double secondPause = firstPause + 300;
  Clock().Set(secondPause);
  Pause(*service);
  // One jump makes the whole second set due, at 480, 14700 and 86700 s after the first pause. Had
  // the first set's reminders for 14400 and 86400 s survived the return, they would appear here as
  // well.
  MinimisedUntil(*service, secondPause + 86'400);

  EXPECT_EQ(ShownSummaries(), (std::vector<std::string>{"Reminder 1", "Reminder 1", "Reminder 2", "Reminder 3"}));
  // Only the reminder shown before the return was closed; nobody has dismissed the second set yet.
  EXPECT_EQ(notificationService->Closed(), (std::vector<std::uint32_t>{1}));
  EXPECT_TRUE(service->Waiting().empty());
}

TEST_F(DesktopLocalNotificationsTest, QuitHandsTheWaitingRemindersToTheSchedulerAndTheNextStartCancelsThem) {
  const std::vector<std::string> cancel = {"systemctl", "--user", "--quiet", "stop", "tokentown-reminder-*.timer"};
  // No bus here: the hand-over does not need one.
  const std::string noBus = "unix:path=" + DataDir() + "/no-bus";
  {
    DesktopLocalNotifications service(scheduler.Settings(noBus));
    service.Initialize();
    service.Scheduler().WaitForAll();
    EXPECT_EQ(scheduler.TakeCalls(), (std::vector<std::vector<std::string>>{cancel}));

    service.ScheduleNotification(Reminder(service, 180, "Come back,\n$HOME", "-rf <b>&"));
    service.ScheduleNotification(Reminder(service, 14'400, "Four hours"));
    // Its time passes when the clock advances by 60 s, so it must not be handed over: two calls
    // are expected, not three.
    service.ScheduleNotification(Reminder(service, 10, "Due before quitting"));
    Clock().Advance(60);
    service.HandOverAtQuit();
    service.Scheduler().WaitForAll();
  }
  const auto calls = scheduler.TakeCalls();
  ASSERT_EQ(calls.size(), 2u);
  // 1700000180 is 22:16:20 UTC, three minutes after the starting clock. The first "--" ends
  // systemd-run's own options and the second ends notify-send's, so a body starting with "-rf" is
  // read as text. AccuracySec narrows systemd's default window of a minute, within which a timer
  // may fire late.
  const std::vector<std::string> expected = {
      "systemd-run",
      "--user",
      "--quiet",
      "--collect",
      "--unit=tokentown-reminder-1700000180-1",
      "--on-calendar=2023-11-14 22:16:20 UTC",
      "--timer-property=AccuracySec=1s",
      "--",
      scheduler.NotifySend(),
      "--app-name=Token Town",
      "--icon=/games/token town/tokentown.svg",
      "--",
      // One argument each: the line break is a space, '$' stands for itself, the markup is text.
      "Come back, $$HOME",
      "-rf &lt;b&gt;&amp;",
  };
  EXPECT_EQ(calls[0], expected);
  EXPECT_EQ(calls[1][4], "--unit=tokentown-reminder-1700014400-2");
  EXPECT_EQ(calls[1][5], "--on-calendar=2023-11-15 02:13:20 UTC");
  EXPECT_TRUE(Logs().Has(engine::LogLevel::Info, "Reminders after quitting: 2 handed to the session scheduler"));

  DesktopLocalNotifications nextRun(scheduler.Settings(noBus));
  nextRun.Initialize();
  nextRun.Scheduler().WaitForAll();
  // Timers left by the last run would otherwise go off while the game is open.
  EXPECT_EQ(scheduler.TakeCalls(), (std::vector<std::vector<std::string>>{cancel}));
}

TEST_F(DesktopLocalNotificationsTest, WithoutBusOrSchedulerTheGameSaysSoOnceAndPlaysOn) {
  DesktopNotificationSettings settings = scheduler.Settings("unix:path=" + DataDir() + "/no-bus");
  settings.systemdRun = DataDir() + "/no-such-systemd-run";
  DesktopLocalNotifications service(settings);
  service.Initialize();
  for (int pause = 0; pause < 2; ++pause) {
    Pause(service);
    MinimisedUntil(service, Clock().NowSeconds() + 86'400);
    service.DismissAllDisplayedNotifications();
  }
  // Leaves three reminders waiting, so that quitting has something to hand over and meets the
  // missing program.
  Pause(service);
  service.HandOverAtQuit();

  EXPECT_EQ(Logs().Count(engine::LogLevel::Warning) + Logs().Count(engine::LogLevel::Error), 0);
  const auto texts = Logs().Texts(engine::LogLevel::Info);
  const auto said = [&](const std::string& part) {
    return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != t.npos; });
  };
  EXPECT_EQ(said("Desktop notifications: cannot reach the session bus"), 1);
  EXPECT_EQ(said("Reminders after quitting: no session scheduler (no program " + settings.systemdRun + ")"), 1);
  EXPECT_TRUE(scheduler.TakeCalls().empty());
}

}  // namespace

namespace {

TEST_F(DesktopLocalNotificationsTest, ACountedRunNeitherCancelsNorHandsOverTheSessionsReminders) {
  DesktopNotificationSettings settings = scheduler.Settings("unix:path=" + DataDir() + "/no-bus");
  settings.useSessionScheduler = false;
  DesktopLocalNotifications service(settings);
  service.Initialize();
  Pause(service);
  service.HandOverAtQuit();
  // Waits for calls still under way, so that an unwanted one could not slip in after the check.
  service.Scheduler().WaitForAll();

  EXPECT_TRUE(scheduler.TakeCalls().empty());
  EXPECT_FALSE(Logs().HasContaining(engine::LogLevel::Info, "Reminders after quitting"));
}

}  // namespace
