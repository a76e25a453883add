/*
 * Checks how texts are looked up by key, filled with parameters and taken from English when the
 * chosen language lacks them. Most tests write small JSON tables into a temporary folder, build a
 * Localisation on it, and compare both the text and the captured log. Others cover how a language
 * is derived from locale names and environment variables, the table shipped with the game, and the
 * replaceable global instance.
 */
#include "engine/services/localisation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets_path.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using engine::Localisation;
using engine::LogLevel;

class LocalisationTest : public ::testing::Test {
 protected:
  void Write(const std::string& language, const std::string& json) {
    // The temporary stream closes at the end of the statement, so the table is complete before a
    // Localisation reads it.
    std::ofstream(tables.File(language + ".json")) << json;
  }

  support::TempDir tables;
  support::LogCapture logs;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied into a string because a later setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // No stored value means the variable was not set before, so it is removed again and not left
    // behind empty.
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* _name;
  std::optional<std::string> _old;
};

TEST_F(LocalisationTest, ParametersFillTheirPlaces) {
  support::ExpectLog(engine::LogLevel::Warning, "Localisation: \"{0} won {1} dollars {{bonus}} {0}\" wants parameter 1 of 1");
  // A place may occur twice, and doubled braces stand for one literal brace. With Ann and 40 the
  // text becomes "Ann won 40 dollars {bonus} Ann".
  Write("en", R"({"^Reward": "{0} won {1} dollars {{bonus}} {0}", "^Lvl": "Lvl"})");
  Localisation localisation(tables.Path(), "en");
  EXPECT_EQ(localisation.GetTranslation("^Reward", {"Ann", "40"}), "Ann won 40 dollars {bonus} Ann");
  const std::vector<std::string> parameters = {"Bo", "7"};
  EXPECT_EQ(localisation.GetTranslation("^Reward", parameters), "Bo won 7 dollars {bonus} Bo");
  EXPECT_EQ(localisation.GetTranslation("^Lvl"), "Lvl");
  // A placeholder with nothing to fill stays, and says so.
  EXPECT_EQ(localisation.GetTranslation("^Reward", {"Cy"}), "Cy won {1} dollars {bonus} Cy");
  EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, "parameter 1"));
}

TEST_F(LocalisationTest, AMissingKeyShowsItselfAndWarnsOnce) {
  support::ExpectLog(engine::LogLevel::Warning, "Localisation: no text for \"^");
  Write("en", R"({"^On": "On"})");
  Localisation localisation(tables.Path(), "en");
  EXPECT_EQ(localisation.GetTranslation("^Nope"), "^Nope");
  EXPECT_EQ(localisation.GetTranslation("^Nope", {"x"}), "^Nope");
  EXPECT_EQ(localisation.GetTranslation("^Other"), "^Other");
  // Three lookups but two different keys: the warning comes once per key, with or without
  // parameters.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, "\"^Nope\""));
  EXPECT_FALSE(localisation.HasKey("^Nope"));
}

TEST_F(LocalisationTest, ALanguageWithoutATableFallsBackToEnglish) {
  Write("en", R"({"^On": "On"})");
  Localisation localisation(tables.Path(), "pt_BR.UTF-8");
  // Reports the language whose table is in use, not the one asked for.
  EXPECT_EQ(localisation.Language(), "en");
  EXPECT_EQ(localisation.GetTranslation("^On"), "On");
}

TEST_F(LocalisationTest, KeysALanguageLacksComeFromEnglish) {
  support::ExpectLog(engine::LogLevel::Warning, "Localisation: \"^Off\" has no \"de\" text; using English");
  Write("en", R"({"^On": "On", "^Off": "Off"})");
  Write("de", R"({"^On": "An"})");
  Localisation localisation(tables.Path(), "de");
  EXPECT_EQ(localisation.Language(), "de");
  EXPECT_EQ(localisation.GetTranslation("^On"), "An");
  EXPECT_EQ(localisation.GetTranslation("^Off"), "Off");
  EXPECT_EQ(localisation.GetTranslation("^Off"), "Off");
  // The key was looked up twice, but its fallback is reported once.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
}

TEST_F(LocalisationTest, DamagedTablesAreReportedAndNotUsed) {
  support::ExpectLog(engine::LogLevel::Error, "Localisation: ");
  support::ExpectLog(engine::LogLevel::Warning, "Localisation: ");
  // A number where a text belongs spoils only its own entry: ^On still works, while ^Max counts as
  // missing and shows its key.
  Write("en", R"({"^On": "On", "^Max": 5})");
  // The object is never closed, so this table cannot be parsed and is given up as a whole in
  // favour of English.
  Write("fr", R"({"^On": "Activé",)");
  Localisation localisation(tables.Path(), "fr");
  EXPECT_EQ(localisation.Language(), "en");
  EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "fr.json"));
  EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, "\"^Max\" is not a text"));
  EXPECT_EQ(localisation.GetTranslation("^On"), "On");
  EXPECT_EQ(localisation.GetTranslation("^Max"), "^Max");

  // Without even an English table the object can still be built, and lookups show their keys.
  Localisation nothing(tables.Path() + "/missing", "en");
  EXPECT_EQ(nothing.GetTranslation("^On"), "^On");
  EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "no English texts"));
}

TEST_F(LocalisationTest, LanguagesComeFromLocaleNamesOnly) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The language is the two-letter part before a territory, encoding or modifier, in lower case:
  // "PT-br" gives "pt". It becomes part of a file name, so path-like input such as "en/../x" must
  // not get through, not even by its valid start.
  const Case cases[] = {
      {"de_DE.UTF-8", "de"}, {"fr", "fr"},    {"PT-br", "pt"},    {"sr@latin", "sr"}, {"ja.eucJP", "ja"},
      {"C", ""},             {"POSIX", ""},   {"C.UTF-8", ""},    {"", ""},           {"fil_PH", ""},
      {"../../etc", ""},     {"e1", ""},      {"en/../x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Localisation::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(LocalisationTest, TheSystemLanguageFollowsLcAllThenLcMessagesThenLang) {
  // Cleared first, because a value from the machine running the test would outrank the two below.
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", "es_ES.UTF-8");
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(Localisation::SystemLanguage(), "es");
  {
    // C names no language, yet it still wins: the answer is English, not the Spanish of
    // LC_MESSAGES.
    ScopedEnv override("LC_ALL", "C");
    EXPECT_EQ(Localisation::SystemLanguage(), "en");
  }
  {
    // LC_ALL is unset again here, and with no language from LC_MESSAGES the choice passes to LANG.
    ScopedEnv none("LC_MESSAGES", "");
    EXPECT_EQ(Localisation::SystemLanguage(), "de");
    ScopedEnv nothing("LANG", nullptr);
    EXPECT_EQ(Localisation::SystemLanguage(), "en");
  }
}

TEST_F(LocalisationTest, TheGamesEnglishTableHasEveryKeyTheGameUses) {
  const std::string directory = engine::AssetPath("localisation");
  ASSERT_TRUE(std::filesystem::exists(directory + "/en.json")) << directory;
  Localisation localisation(directory, "en");
  // Kept by hand: a key newly used by the game has to be added here to be checked.
  for (const char* key : {"^S", "^Lvl", "^Max", "^On", "^Off", "^OfflineTimePushTitle", "^OfflineTimePushDescription",
                          "^FourHoursRetentionPushTitle", "^FourHoursRetentionPushDescription",
                          "^DayRetentionPushTitle", "^DayRetentionPushDescription"}) {
    EXPECT_TRUE(localisation.HasKey(key)) << key;
    EXPECT_FALSE(localisation.GetTranslation(key).empty()) << key;
  }
  // Neither loading the shipped table nor the lookups may log a complaint.
  EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error), 0);
}

TEST_F(LocalisationTest, TheInstanceCanBeReplaced) {
  Write("en", R"({"^On": "Yes"})");
  Localisation mine(tables.Path(), "en");
  Localisation::SetInstance(&mine);
  EXPECT_EQ(Localisation::Instance().GetTranslation("^On"), "Yes");
  // The instance is held by address, so it has to be reset before the local object goes away.
  Localisation::SetInstance(nullptr);
  EXPECT_NE(&Localisation::Instance(), &mine);
}

}  // namespace
