/*
 * Tests the focus and pause streams, the choice and creation of the data and preferences
 * directories, the version, and the parsing of the data directory argument. Tests on the runtime
 * fixture use its application and rebuild it with ResetRuntime when they need other options. The
 * path tests instead change environment variables through a scope guard that puts the old values
 * back, so they leave the process as they found it.
 */
#include "engine/core/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_paths.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using ::testing::ElementsAre;

// Sets an environment variable (or clears it with nullopt) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
    // Copied into a string at once, because the pointer from getenv may go stale when the variable
    // is changed below. If the variable was unset, _old stays empty.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Restoring tells "was unset" from "was set to something", so a variable that did not exist is
  // removed again. Guards in one scope unwind in reverse order, which also keeps nested guards on
  // the same name correct.
  ~ScopedEnv() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }
  // A copy would restore the variable a second time, possibly over a later change.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The pointer is kept, not the text, so the name must outlive the guard; string literals do.
  const char* _name;
  std::optional<std::string> _old;
};

class ApplicationTest : public support::RuntimeFixture {};

TEST_F(ApplicationTest, FocusAndPauseStreamsReportChangesOnly) {
  std::vector<bool> focus;
  std::vector<bool> pause;
  auto focusSubscription = GetApplication().FocusChanged().Subscribe([&](bool value) { focus.push_back(value); });
  auto pauseSubscription = GetApplication().PauseChanged().Subscribe([&](bool value) { pause.push_back(value); });

  // Focus starts as true, so setting it to true reports nothing. Of the four calls just the second
  // and the fourth change the value, giving false, true.
  EXPECT_TRUE(GetApplication().HasFocus());
  GetApplication().SetFocus(true);
  GetApplication().SetFocus(false);
  GetApplication().SetFocus(false);
  GetApplication().SetFocus(true);
  GetApplication().SetPaused(true);
  GetApplication().SetPaused(false);

  EXPECT_THAT(focus, ElementsAre(false, true));
  EXPECT_THAT(pause, ElementsAre(true, false));
  EXPECT_FALSE(GetApplication().IsPaused());
}

TEST_F(ApplicationTest, AThrowingFocusHandlerDoesNotSilenceTheOthers) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in focus handler: save failed");
  // The throwing handler subscribes first, so that dispatch in subscription order meets the
  // exception before it reaches the good handler.
  auto bad = GetApplication().FocusChanged().Subscribe([](bool) { throw std::runtime_error("save failed"); });
  bool heard = false;
  auto good = GetApplication().FocusChanged().Subscribe([&](bool) { heard = true; });
  GetApplication().SetFocus(false);
  EXPECT_TRUE(heard);
  EXPECT_TRUE(Logs().Has(engine::LogLevel::Error, "Exception in focus handler: save failed"));
}

TEST_F(ApplicationTest, GivenDataDirIsUsedAndHoldsThePreferencesToo) {
  // The trailing slash is there to be dropped: the reported path ends in "/deeper/data".
  const std::string nested = DataDir() + "/deeper/data/";
  ResetRuntime(engine::RuntimeOptions{.dataDir = nested, .version = "1.2.3", .seed = 1});
  EXPECT_EQ(GetApplication().PersistentDataPath(), DataDir() + "/deeper/data");
  EXPECT_TRUE(std::filesystem::is_directory(DataDir() + "/deeper/data"));
  // A given data directory takes the preferences as well, instead of the separate config directory
  // used by default.
  EXPECT_EQ(GetApplication().PreferencesPath(), GetApplication().PersistentDataPath());
  EXPECT_EQ(GetApplication().Version(), "1.2.3");
}

TEST_F(ApplicationTest, VersionDefaultsToTheBuildsVersion) { EXPECT_EQ(GetApplication().Version(), TT_VERSION); }

TEST_F(ApplicationTest, UnusableDataDirIsLoggedNotFatal) {
  support::ExpectLog(engine::LogLevel::Error, "Cannot create directory ");
  // A regular file standing where a parent directory is needed makes creation fail whatever the
  // user's permissions are, even for root.
  const std::string blocker = DataDir() + "/file";
  { std::FILE* file = std::fopen(blocker.c_str(), "w"); std::fclose(file); }
  ResetRuntime(engine::RuntimeOptions{.dataDir = blocker + "/data", .version = "", .seed = 1});
  // The path is still reported as given although the directory could not be made.
  EXPECT_EQ(GetApplication().PersistentDataPath(), blocker + "/data");
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "Cannot create directory " + blocker + "/data"));
}

TEST(DataPathsTest, FollowXdgWithHomeFallbacks) {
  support::TempDir home;
  // Declared after the temporary directory, so HOME is restored before that directory object is
  // destroyed.
  ScopedEnv homeEnv("HOME", home.Path());
  {
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(engine::DefaultDataDirectory(), home.Path() + "/.local/share/tokentown");
    EXPECT_EQ(engine::DefaultPreferencesDirectory(), home.Path() + "/.config/tokentown");
  }
  {
    // One value ends in a slash and the other does not; both must join with exactly one slash.
    ScopedEnv data("XDG_DATA_HOME", "/srv/xdg-data/");
    ScopedEnv config("XDG_CONFIG_HOME", "/srv/xdg-config");
    EXPECT_EQ(engine::DefaultDataDirectory(), "/srv/xdg-data/tokentown");
    EXPECT_EQ(engine::DefaultPreferencesDirectory(), "/srv/xdg-config/tokentown");
  }
  {
    // Relative values are not XDG directories.
    ScopedEnv data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(engine::DefaultDataDirectory(), home.Path() + "/.local/share/tokentown");
  }
}

TEST(DataPathsTest, ApplicationWithoutDataDirUsesXdgAndCreatesItOnDemand) {
  support::TempDir xdg;
  ScopedEnv data("XDG_DATA_HOME", xdg.Path() + "/data");
  ScopedEnv config("XDG_CONFIG_HOME", xdg.Path() + "/config");
  engine::Application application("", "");
  // This check has to come before PersistentDataPath is called, since that call creates the
  // directory, not the constructor.
  EXPECT_FALSE(std::filesystem::exists(xdg.Path() + "/data"));
  EXPECT_EQ(application.PersistentDataPath(), xdg.Path() + "/data/tokentown");
  EXPECT_TRUE(std::filesystem::is_directory(xdg.Path() + "/data/tokentown"));
  EXPECT_EQ(application.PreferencesPath(), xdg.Path() + "/config/tokentown");
  EXPECT_FALSE(application.DataDirGiven());
}

struct ArgumentCase {
  // The pointers refer to string literals, so copies of a case stay valid for the whole run. The
  // list needs at least the program name, because the test reads its last element.
  std::vector<const char*> argv;
  std::string expected;
};

class DataDirArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(DataDirArgumentTest, Parses) {
  const auto& argv = GetParam().argv;
  // Among the cases, just the one whose last argument is the bare flag lacks a value and so
  // expects the warning.
  if (std::string_view(argv.back()) == "--data-dir") {
    support::ExpectLog(engine::LogLevel::Warning, "--data-dir needs a directory; ignored");
  }
  EXPECT_EQ(engine::ParseDataDirArgument(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

// Covers the value as a separate argument and after "=", other flags beside it, and repeats, where
// the last wins: "/x" then "/y" gives "/y". "--data-directory=/z" must not match merely because it
// begins with the same letters.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DataDirArgumentTest,
    ::testing::Values(ArgumentCase{{"tokentown"}, ""}, ArgumentCase{{"tokentown", "--data-dir", "/tmp/a"}, "/tmp/a"},
                      ArgumentCase{{"tokentown", "--data-dir=/tmp/b", "--fast"}, "/tmp/b"},
                      ArgumentCase{{"tokentown", "--data-dir", "/x", "--data-dir", "/y"}, "/y"},
                      ArgumentCase{{"tokentown", "--data-dir"}, ""},
                      ArgumentCase{{"tokentown", "--data-directory=/z"}, ""}));

}  // namespace
