/*
 * Exercises the sound and vibration switches of `PreferencesHelper` against a real preferences
 * file in a temporary folder. The helper is used through static calls, so the store it points to
 * and the values it has cached are shared state that outlives a single test; the fixture attaches
 * a fresh store before each test and detaches it afterwards. Tests compare three views: what the
 * helper answers, how often the attached store saved, and what a second store reads back from the
 * file. Log lines are captured as well, for the cases where saving is impossible.
 */
#include "data/preferences/preferences_helper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/preferences_store.h"
#include "support/log_expectations.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Helpers::PreferencesHelper;

class PreferencesHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _file = _directory / "preferences.json";
    _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
      // The line arrives as a view, so it is copied into a string to be checked after the logging
      // call has returned.
      _lines.push_back({level, std::string(line)});
    });
    OpenStore();
  }

  // Runs before the members are destroyed: the helper must let go of `_store`, and the sink, which
  // captures `this`, must not outlive the fixture.
  void TearDown() override {
    PreferencesHelper::SetStore(nullptr);
    engine::Log::RemoveSink(_sink);
  }

  // A new run: a store read afresh from the file, and an empty cache.
  void OpenStore() {
    _store = std::make_unique<engine::PreferencesStore>(_file.string());
    PreferencesHelper::SetStore(_store.get());
  }

  // Writes through a separate store, then reopens, so the value looks left over from an earlier
  // run and the new `_store` starts with a save count of 0.
  void StoreOnDisk(std::string_view key, int value) {
    engine::PreferencesStore writer(_file.string());
    writer.SetInt(key, value);
    ASSERT_TRUE(writer.Save());
    OpenStore();
  }

  // Reads the file afresh, so a value held only in `_store`'s memory does not count; -1 means the
  // key is absent, as the switches are written as 0 or 1.
  int StoredOnDisk(std::string_view key) const { return engine::PreferencesStore(_file.string()).GetInt(key, -1); }

  support::TempDir _temp;
  // Initialised from `_temp`, so it has to stay declared after it.
  fs::path _directory = _temp.Path();
  fs::path _file;
  std::unique_ptr<engine::PreferencesStore> _store;
  std::uint64_t _sink = 0;
  std::vector<std::pair<engine::LogLevel, std::string>> _lines;
};

TEST_F(PreferencesHelperTest, UsesTheGivenKeys) {
  EXPECT_EQ(PreferencesHelper::Sounds, "Sounds");
  EXPECT_EQ(PreferencesHelper::Vibrations, "Vibrations");
}

TEST_F(PreferencesHelperTest, FreshInstallReadsOnAndWritesNothing) {
  EXPECT_TRUE(PreferencesHelper::IsSoundsOn());
  EXPECT_TRUE(PreferencesHelper::IsVibrationsOn());
  // The reads above cached "on", so setting "on" changes nothing and no file appears.
  PreferencesHelper::SetIsSoundsOn(true);
  PreferencesHelper::SetIsVibrationsOn(true);
  EXPECT_EQ(_store->SaveCount(), 0);
  EXPECT_FALSE(_store->HasKey("Sounds"));
  EXPECT_FALSE(fs::exists(_file));
}

TEST_F(PreferencesHelperTest, ChangeIsStoredAndSavedAtOnce) {
  PreferencesHelper::SetIsSoundsOn(false);
  EXPECT_FALSE(PreferencesHelper::IsSoundsOn());
  EXPECT_EQ(_store->SaveCount(), 1);
  EXPECT_EQ(StoredOnDisk("Sounds"), 0);
  EXPECT_EQ(StoredOnDisk("Vibrations"), -1);

  PreferencesHelper::SetIsVibrationsOn(false);
  PreferencesHelper::SetIsSoundsOn(true);
  EXPECT_EQ(StoredOnDisk("Sounds"), 1);
  EXPECT_EQ(StoredOnDisk("Vibrations"), 0);

  OpenStore();
  EXPECT_TRUE(PreferencesHelper::IsSoundsOn());
  EXPECT_FALSE(PreferencesHelper::IsVibrationsOn());
}

TEST_F(PreferencesHelperTest, SettingTheCachedValueDoesNotTouchTheStore) {
  PreferencesHelper::SetIsVibrationsOn(false);
  ASSERT_EQ(_store->SaveCount(), 1);
  PreferencesHelper::SetIsVibrationsOn(false);
  EXPECT_EQ(_store->SaveCount(), 1);
}

TEST_F(PreferencesHelperTest, StoredTwoReadsOff) {
  StoreOnDisk("Sounds", 2);
  EXPECT_FALSE(PreferencesHelper::IsSoundsOn());
  // The 2 was cached as off, so setting off matches the cache and leaves the 2 in the file; only
  // switching on replaces it, with 1.
  PreferencesHelper::SetIsSoundsOn(false);
  EXPECT_EQ(_store->SaveCount(), 0);
  EXPECT_EQ(StoredOnDisk("Sounds"), 2);
  PreferencesHelper::SetIsSoundsOn(true);
  EXPECT_EQ(StoredOnDisk("Sounds"), 1);
}

TEST_F(PreferencesHelperTest, ReadsTheStoreOncePerRun) {
  StoreOnDisk("Vibrations", 0);
  EXPECT_FALSE(PreferencesHelper::IsVibrationsOn());
  // Changes the store behind the helper's back: the cached "off" still answers until the cache is
  // reset, then the 1 is read.
  _store->SetInt("Vibrations", 1);
  EXPECT_FALSE(PreferencesHelper::IsVibrationsOn());
  PreferencesHelper::ResetCacheForTests();
  EXPECT_TRUE(PreferencesHelper::IsVibrationsOn());
}

TEST_F(PreferencesHelperTest, WriteBeforeAnyReadIsStored) {
  // An empty cache never equals the new value, so the first write always goes through.
  PreferencesHelper::SetIsSoundsOn(true);
  EXPECT_EQ(StoredOnDisk("Sounds"), 1);
}

TEST_F(PreferencesHelperTest, FailedSaveIsLoggedAndTheSwitchStillChangesForThisRun) {
  support::ExpectLog(engine::LogLevel::Error, "Cannot save preferences to '");
  // A regular file where the path needs a folder makes the save fail.
  std::ofstream(_directory / "blocked") << "not a folder";
  engine::PreferencesStore blocked((_directory / "blocked" / "preferences.json").string());
  PreferencesHelper::SetStore(&blocked);
  PreferencesHelper::SetIsSoundsOn(false);
  EXPECT_FALSE(PreferencesHelper::IsSoundsOn());
  ASSERT_EQ(_lines.size(), 1u);
  EXPECT_EQ(_lines[0].first, engine::LogLevel::Error);
}

TEST_F(PreferencesHelperTest, WithoutAStoreSwitchesReadOnAndChangesLastTheRun) {
  support::ExpectLog(engine::LogLevel::Warning, "No preferences store: the setting 'Sounds' is kept for this run only");
  PreferencesHelper::SetStore(nullptr);
  EXPECT_TRUE(PreferencesHelper::IsSoundsOn());
  PreferencesHelper::SetIsSoundsOn(false);
  EXPECT_FALSE(PreferencesHelper::IsSoundsOn());
  // One warning in total: reading without a store logs nothing, only the change does.
  ASSERT_EQ(_lines.size(), 1u);
  EXPECT_EQ(_lines[0].first, engine::LogLevel::Warning);
  EXPECT_FALSE(fs::exists(_file));
}

}  // namespace
