/*
 * Drives the manager through a stream of pause changes and checks a recording notification service
 * instead of a real one. A pause schedules the reminders, coming back removes those already on
 * display, and an uninitialised service or a disposed manager leaves everything still. Delivery
 * times come from the test's manual clock, so hours pass without waiting.
 */
#include "infrastructure/notifications/push_notification_manager.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/reactive/subject.h"
#include "engine/services/recording_local_notifications.h"
#include "support/runtime_fixture.h"

namespace {

using engine::LocalNotification;
using Notifications::PushNotificationManager;

class PushNotificationManagerTest : public support::RuntimeFixture {
 protected:
  engine::RecordingLocalNotifications notifications;
  // Stands for the application's pause signal: true is a pause, false a return.
  engine::Subject<bool> pause;
};

TEST_F(PushNotificationManagerTest, EachPauseSchedulesTheThreeRemindersInOrder) {
  notifications.Initialize();
  // The text lookup passed here puts a prefix before each key, which proves that titles and bodies
  // go through it and are not shown as bare keys.
  PushNotificationManager manager(notifications, pause.AsObservable(),
                                  [](std::string_view key) { return "text of " + std::string(key); });

  pause.OnNext(true);

  const auto& pending = notifications.PendingNotifications();
  ASSERT_EQ(pending.size(), 3u);
  // The clock has not moved since the pause, so this is also the time the delays were counted
  // from.
  const double now = Clock().NowSeconds();
  // Three minutes, four hours and a day, in seconds.
  const double delays[] = {180.0, 14'400.0, 86'400.0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(pending[i].deliveryTime, now + delays[i]);
    EXPECT_EQ(pending[i].smallIcon, "small_icon");
    EXPECT_EQ(pending[i].largeIcon, "large_icon");
  }
  EXPECT_EQ(pending[0].title, "text of ^OfflineTimePushTitle");
  EXPECT_EQ(pending[0].body, "text of ^OfflineTimePushDescription");
  EXPECT_EQ(pending[2].title, "text of ^DayRetentionPushTitle");
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Info, "Scheduled notification \"text of ^OfflineTimePushTitle\""));

  pause.OnNext(false);
  pause.OnNext(true);
  // The count is a running total over both pauses, 3 + 3, not the number now waiting.
  EXPECT_EQ(notifications.ScheduledCount(), 6);
  manager.Dispose();
}

TEST_F(PushNotificationManagerTest, ResumingDismissesOnlyWhatIsOnDisplay) {
  notifications.Initialize();
  // No lookup is given, so the keys themselves appear as titles, as the check of the pending one
  // below shows.
  PushNotificationManager manager(notifications, pause.AsObservable());
  pause.OnNext(true);

  Clock().Advance(200.0);  // the three-minute reminder is showing now
  pause.OnNext(false);

  // After 200 seconds only the reminder due at 180 has been delivered. The other two are still
  // ahead and must survive the return.
  ASSERT_EQ(notifications.PendingNotifications().size(), 2u);
  EXPECT_EQ(notifications.PendingNotifications()[0].title, "^FourHoursRetentionPushTitle");
  manager.Dispose();
}

TEST_F(PushNotificationManagerTest, BeforeTheServiceIsInitialisedNothingIsScheduledAndNothingFails) {
  // Initialize is left out on purpose. The manager must take both signals without scheduling or
  // logging an error.
  PushNotificationManager manager(notifications, pause.AsObservable());

  pause.OnNext(true);
  pause.OnNext(false);

  EXPECT_EQ(notifications.ScheduledCount(), 0);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
  manager.Dispose();
}

TEST_F(PushNotificationManagerTest, AfterDisposeAPauseSchedulesNothing) {
  notifications.Initialize();
  PushNotificationManager manager(notifications, pause.AsObservable());
  manager.Dispose();
  // The subject is still alive and sends, so nothing being scheduled shows that the manager has
  // let go of it.
  pause.OnNext(true);
  EXPECT_EQ(notifications.ScheduledCount(), 0);
}

}  // namespace
