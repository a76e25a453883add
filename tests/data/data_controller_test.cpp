/*
 * Tests how the data controller passes one game state to its proxies and when it saves it. The
 * fake proxies and the fake save system write their calls into one shared list, so a test can
 * compare the order across all of them. Events come in by three ways: SetGameState, a proxy's
 * change signal and the focus signal. The last test swaps the fake save system for the real one
 * and a path that cannot be written.
 */
#include "data/data_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save_system/binary_save_system.h"
#include "engine/reactive/subject.h"
#include "data/save_system/save_test_kit.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using namespace save_test;
using engine::LogLevel;
using SaveSystem::Durability;

using Calls = std::vector<std::string>;

// Stands at both ends of the controller: Change sends the signal it listens to, and UpdateData
// records what it sends back. UpdateData must not signal a change itself, or each update would
// start another.
class FakeProxy final : public Data::DataProxy::IDataProxy {
 public:
  FakeProxy(std::string name, Calls& calls) : _name(std::move(name)), _calls(calls) {}

  engine::Observable<> GameStateChanged() const override { return _changed.AsObservable(); }
  void UpdateData(GameStateModel& gameStateModel) override {
    _calls.push_back("update " + _name);
    // Keeps the address, not a copy, so that tests can check that the proxies share the
    // controller's own state object.
    state = &gameStateModel;
  }
  void ClearData() override { _calls.push_back("clear " + _name); }

  // What a proxy operation does after changing the graph.
  void Change() { _changed.OnNext(); }

  GameStateModel* state = nullptr;

 private:
  std::string _name;
  Calls& _calls;
  engine::Subject<> _changed;
};

class FakeSaveSystem final : public SaveSystem::ISaveSystem {
 public:
  explicit FakeSaveSystem(Calls& calls) : _calls(calls) {}

  SaveSystem::SaveResult SaveGameState(const GameStateModel& gameStateModel, Durability durability) override {
    _calls.push_back(durability == Durability::Durable ? "save durable" : "save");
    // Noted at the moment of saving, so a time stamped only after the save would be caught. Both
    // records are made before the failure check, so failed attempts count too.
    savedLastSeenAt.push_back(gameStateModel.lastSeenAt);
    if (failing) return {false, "disk full"};
    return {true, {}};
  }
  std::unique_ptr<GameStateModel> RetrieveGameState() override { return GameStateModel::CreateEmptyGameStateModel(); }

  bool failing = false;
  std::vector<std::int32_t> savedLastSeenAt;

 private:
  Calls& _calls;
};

class DataControllerTest : public ManualClockTest {
 protected:
  // The order of the members matters. The fakes keep a reference to this list, so it comes first,
  // and the controller comes last so that it is destroyed before everything it was given.
  Calls calls;
  FakeProxy first{"first", calls};
  FakeProxy second{"second", calls};
  FakeProxy third{"third", calls};
  FakeSaveSystem saveSystem{calls};
  engine::Subject<bool> focus;
  support::LogCapture logs;
  Data::DataController controller{{&first, &second, &third}, saveSystem, focus.AsObservable()};
};

TEST_F(DataControllerTest, SettingTheStateClearsEveryProxyBeforeUpdatingAnyThenSavesOnce) {
  controller.SetGameState(GameStateModel::CreateEmptyGameStateModel());
  EXPECT_EQ(calls, (Calls{"clear first", "clear second", "clear third", "update first", "update second",
                          "update third", "save"}));
  EXPECT_EQ(first.state, controller.CurrentGameState());
  EXPECT_EQ(third.state, controller.CurrentGameState());
}

TEST_F(DataControllerTest, AChangeFromAnyProxyUpdatesAllInOrderAndSavesOnce) {
  controller.SetGameState(GameStateModel::CreateEmptyGameStateModel());
  // The proxy that signalled is updated along with the others, so the expected list is the same
  // whichever one changed.
  for (FakeProxy* proxy : {&first, &second, &third}) {
    calls.clear();
    proxy->Change();
    EXPECT_EQ(calls, (Calls{"update first", "update second", "update third", "save"}));
  }
}

TEST_F(DataControllerTest, LosingFocusBeforeTheStateIsLoadedDoesNothing) {
  focus.OnNext(false);
  first.Change();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(controller.CurrentGameState(), nullptr);
}

TEST_F(DataControllerTest, LosingFocusStampsTheTimeAndSavesDurably) {
  controller.SetGameState(GameStateModel::CreateEmptyGameStateModel());
  calls.clear();
  // The stamp is in whole seconds and the fraction is cut off, not rounded: 3600.75 is stored as
  // 3600, not 3601.
  clock.Set(Now + 3600.75);
  focus.OnNext(false);
  EXPECT_EQ(calls, (Calls{"update first", "update second", "update third", "save durable"}));
  EXPECT_EQ(controller.CurrentGameState()->lastSeenAt, Now + 3600);
  // The saved state already carried the new time, so stamping comes before saving.
  EXPECT_EQ(saveSystem.savedLastSeenAt.back(), Now + 3600);

  calls.clear();
  focus.OnNext(true);
  EXPECT_TRUE(calls.empty()) << "regaining focus saves nothing";
}

TEST_F(DataControllerTest, AFailedSaveIsLoggedOnceAndTriedAgainAtTheNextChange) {
  support::ExpectLog(engine::LogLevel::Error, "Saving the game failed (disk full); the previous save is kept and saving is tried again at every change");
  saveSystem.failing = true;
  EXPECT_NO_THROW(controller.SetGameState(GameStateModel::CreateEmptyGameStateModel()));
  first.Change();
  second.Change();
  // One attempt from setting the state and one from each of the two changes. A failure does not
  // stop later attempts, although only the first is logged.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "save"), 3);
  // An ASSERT, because the next line reads the first element and must not run on an empty list.
  ASSERT_EQ(logs.Count(LogLevel::Error), 1);
  EXPECT_EQ(logs.Texts(LogLevel::Error)[0],
            "Saving the game failed (disk full); the previous save is kept and saving is tried again at every change");

  saveSystem.failing = false;
  // One success ends the run of failures, which is why the failure after it is logged as a second
  // error.
  third.Change();
  EXPECT_TRUE(logs.Has(LogLevel::Info, "Saving the game works again"));
  saveSystem.failing = true;
  first.Change();
  EXPECT_EQ(logs.Count(LogLevel::Error), 2) << "a new run of failures is reported again";
}

TEST(DataControllerOnDisk, GoesOnWhenTheSaveCannotBeWritten) {
  support::ExpectLog(engine::LogLevel::Error, "Saving the game failed (cannot create ");
  support::TempDir dir;
  support::LogCapture logs;
  // A regular file stands where the save system expects its folder, so save.dat.tmp cannot be
  // created under it. The single byte lets the last line check that the file was left alone.
  WriteFile(dir.File("file"), {0});
  SaveSystem::BinarySaveSystem saveSystem(dir.File("file"));
  Calls calls;
  FakeProxy proxy{"only", calls};
  engine::Subject<bool> focus;
  Data::DataController controller{{&proxy}, saveSystem, focus.AsObservable()};
  EXPECT_NO_THROW(controller.SetGameState(GameStateModel::CreateEmptyGameStateModel()));
  EXPECT_NO_THROW(focus.OnNext(false));
  EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "Saving the game failed (cannot create " + dir.File("file") + "/save.dat.tmp"));
  EXPECT_EQ(ReadFile(dir.File("file")), std::vector<std::uint8_t>{0});
}

}  // namespace
