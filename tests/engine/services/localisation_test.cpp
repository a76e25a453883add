/*
 * Checks how texts are found by key in JSON tables, one per language: filling parameters, falling
 * back to English and then to the key itself, and turning locale names into languages, tags and
 * tables. Most tests write small tables into a temporary folder, or need none, and read the
 * captured log beside the returned texts. Two tests load the game's real tables from the assets
 * folder, and one of them compares each table with the English one.
 */
#include "engine/services/localisation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assets_path.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using engine::Localisation;
using engine::LogLevel;

class LocalisationTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is complete and closed when the statement ends. Tests
  // write their tables before they construct the Localisation that reads them.
  void Write(const std::string& language, const std::string& json) {
    std::ofstream(tables.File(language + ".json")) << json;
  }

  support::TempDir tables;
  support::LogCapture logs;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable, which is not the same as setting it to an empty string.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied at once, because the setenv or unsetenv below may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Objects in nested scopes unwind in reverse order, so an inner override of a variable gives
  // back the value the outer one had set. A variable that did not exist before is removed again,
  // not left empty.
  ~ScopedEnv() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* _name;
  std::optional<std::string> _old;
};

TEST_F(LocalisationTest, ParametersFillTheirPlaces) {
  support::ExpectLog(engine::LogLevel::Warning, "Localisation: \"{0} won {1} dollars {{bonus}} {0}\" wants parameter 1 of 1");
  Write("en", R"({"^Reward": "{0} won {1} dollars {{bonus}} {0}", "^Lvl": "Lvl"})");
  Localisation localisation(tables.Path(), "en");
  // {0} occurs twice and is filled both times, while the doubled braces come out as a literal
  // {bonus}. Places count from zero, so with one parameter given, {1} has nothing to take.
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
  // Three lookups but two distinct keys: the second request for ^Nope, though made with a
  // parameter, adds no warning.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, "\"^Nope\""));
  EXPECT_FALSE(localisation.HasKey("^Nope"));
}

TEST_F(LocalisationTest, ALanguageWithoutATableFallsBackToEnglish) {
  Write("en", R"({"^On": "On"})");
  Localisation localisation(tables.Path(), "pt_BR.UTF-8");
  // Language() names the table in use, not the locale that was asked for.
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
  // Repeated on purpose: the warning about the missing German text must not be logged again, so
  // the count below stays at 1.
  EXPECT_EQ(localisation.GetTranslation("^Off"), "Off");
  EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
}

TEST_F(LocalisationTest, DamagedTablesAreReportedAndNotUsed) {
  support::ExpectLog(engine::LogLevel::Error, "Localisation: ");
  support::ExpectLog(engine::LogLevel::Warning, "Localisation: ");
  Write("en", R"({"^On": "On", "^Max": 5})");
  // This table stops after the comma and does not parse, so it is dropped as a whole and English
  // takes over. In the English table only ^Max is left out, because its value is a number, and ^On
  // still works.
  Write("fr", R"({"^On": "Activé",)");
  Localisation localisation(tables.Path(), "fr");
  EXPECT_EQ(localisation.Language(), "en");
  EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "fr.json"));
  EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, "\"^Max\" is not a text"));
  EXPECT_EQ(localisation.GetTranslation("^On"), "On");
  EXPECT_EQ(localisation.GetTranslation("^Max"), "^Max");

  // Without a folder there is not even an English table, so a lookup can only give back the key.
  Localisation nothing(tables.Path() + "/missing", "en");
  EXPECT_EQ(nothing.GetTranslation("^On"), "^On");
  EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "no English texts"));
}

TEST_F(LocalisationTest, LanguagesComeFromLocaleNamesOnly) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // Here a language is two letters followed by the end or by one of _ - . @, and it comes out in
  // lower case. C and POSIX name no language, the three-letter fil is refused, and path-like names
  // give nothing, so they cannot become part of a file name.
  const Case cases[] = {
      {"de_DE.UTF-8", "de"}, {"fr", "fr"},    {"PT-br", "pt"},    {"sr@latin", "sr"}, {"ja.eucJP", "ja"},
      {"C", ""},             {"POSIX", ""},   {"C.UTF-8", ""},    {"", ""},           {"fil_PH", ""},
      {"../../etc", ""},     {"e1", ""},      {"en/../x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Localisation::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(LocalisationTest, LanguageTagsKeepTheRegionAndTheScript) {
  struct Case {
    const char* locale;
    const char* tag;
  };
  // The region is put in capitals and the script gets one capital, so zh-hans-cn becomes
  // zh-Hans-CN. What follows a dot or @ is dropped, and 1996, being neither region nor script, is
  // left out.
  const Case cases[] = {
      {"de_DE.UTF-8", "de-DE"}, {"pt_BR", "pt-BR"},     {"PT-br", "pt-BR"},           {"zh-hans-cn", "zh-Hans-CN"},
      {"zh_CN.GB2312", "zh-CN"}, {"sr@latin", "sr"},    {"ja", "ja"},                 {"en_US.UTF-8@euro", "en-US"},
      {"C", ""},                {"fil_PH", ""},        {"de-1996", "de"},            {"../x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Localisation::LanguageTag(c.locale), c.tag) << c.locale;
}

// A locale finds the table of its region or script, then of its language, then the one table of its
// language the game has; nothing else.
TEST_F(LocalisationTest, ALocaleIsMatchedToTheGamesTables) {
  for (const char* language : {"en", "de", "pt-BR", "zh-Hans"}) {
    // Each table holds its own name as the text of ^On, so a translation tells which table was
    // loaded.
    Write(language, "{\"^On\": \"" + std::string(language) + "\"}");
  }
  struct Case {
    const char* locale;
    const char* table;
  };
  // de_AT has no table and falls to de. pt_PT finds neither its own nor a plain pt, so it takes
  // pt-BR, the one Portuguese table there is. The single letter e must not match en by its prefix.
  const Case cases[] = {
      {"de_AT.UTF-8", "de"}, {"de", "de"},           {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT", "pt-BR"}, {"pt", "pt-BR"},
      {"zh_CN", "zh-Hans"},  {"zh-Hans", "zh-Hans"}, {"fr_FR", ""},            {"C", ""},        {"e", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Localisation::TableFor(tables.Path(), c.locale), c.table) << c.locale;
    // TableFor answers with an empty string when nothing matches, whereas a Localisation built
    // from the same locale settles on English.
    const std::string expected = *c.table != '\0' ? c.table : "en";
    Localisation localisation(tables.Path(), c.locale);
    EXPECT_EQ(localisation.Language(), expected) << c.locale;
    if (expected == "en") continue;
    EXPECT_EQ(localisation.GetTranslation("^On"), expected) << c.locale;
  }
}

TEST_F(LocalisationTest, TheSystemLanguageFollowsLcAllThenLcMessagesThenLang) {
  // Removed first, so that a value from the surrounding environment cannot override the two
  // variables below.
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", "es_ES.UTF-8");
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(Localisation::SystemLanguage(), "es-ES");
  {
    ScopedEnv override("LC_ALL", "C");
    // C is an answer and not a gap: it wins over es_ES and means English.
    EXPECT_EQ(Localisation::SystemLanguage(), "en");
  }
  {
    ScopedEnv none("LC_MESSAGES", "");
    // An empty LC_MESSAGES counts as not set, so LANG decides.
    EXPECT_EQ(Localisation::SystemLanguage(), "de-DE");
    ScopedEnv nothing("LANG", nullptr);
    EXPECT_EQ(Localisation::SystemLanguage(), "en");
  }
}

TEST_F(LocalisationTest, TheGamesEnglishTableHasEveryKeyTheGameUses) {
  const std::string directory = engine::AssetPath("localisation");
  ASSERT_TRUE(std::filesystem::exists(directory + "/en.json")) << directory;
  Localisation localisation(directory, "en");
  // This list is kept by hand, so a key the game starts to use has to be added here to be checked.
  for (const char* key : {"^S", "^Lvl", "^Max", "^On", "^Off", "^OfflineTimePushTitle", "^OfflineTimePushDescription",
                          "^FourHoursRetentionPushTitle", "^FourHoursRetentionPushDescription",
                          "^DayRetentionPushTitle", "^DayRetentionPushDescription", "^Spin", "^NotEnoughTokens"}) {
    EXPECT_TRUE(localisation.HasKey(key)) << key;
    EXPECT_FALSE(localisation.GetTranslation(key).empty()) << key;
  }
  EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error), 0);
}

// The placeholders of a text, "{0}" and the like, sorted: a translation must keep every one.
std::multiset<std::string> Placeholders(const std::string& text) {
  // A multiset also compares how often a place occurs: "{0} {0}" differs from "{0}", yet a
  // translation may reorder its parameters.
  std::multiset<std::string> found;
  static const std::regex placeholder(R"(\{\d+\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

nlohmann::json ReadTable(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // With exceptions off, a broken file parses to a discarded value, which is not an object, so the
  // callers' assertions report it.
  return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
}

// Every table the game ships has English's keys, no other, a text for each, and the parameters of the
// English text.
TEST_F(LocalisationTest, EveryTableOfTheGameHasEnglishsKeysAndParameters) {
  const std::filesystem::path directory = engine::AssetPath("localisation");
  const nlohmann::json english = ReadTable(directory / "en.json");
  ASSERT_TRUE(english.is_object());
  std::set<std::string> languages;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() != ".json") continue;
    const std::string language = entry.path().stem().string();
    languages.insert(language);
    const nlohmann::json table = ReadTable(entry.path());
    ASSERT_TRUE(table.is_object()) << language;
    for (const auto& [key, text] : english.items()) {
      // This has to be an ASSERT: the table is const, and indexing a const object with an absent
      // key is undefined.
      ASSERT_TRUE(table.contains(key)) << language << " lacks " << key;
      ASSERT_TRUE(table[key].is_string()) << language << " " << key;
      const std::string translated = table[key].get<std::string>();
      EXPECT_FALSE(translated.empty()) << language << " " << key;
      EXPECT_EQ(Placeholders(translated), Placeholders(text.get<std::string>())) << language << " " << key;
    }
    // The loop above finds keys a table lacks; this one finds keys that English does not have.
    for (const auto& [key, text] : table.items()) EXPECT_TRUE(english.contains(key)) << language << " has an extra " << key;
    Localisation localisation(directory.string(), language);
    // Loading by file name has to pick this very table and not fall back to another.
    EXPECT_EQ(localisation.Language(), language);
  }
  // Change this set together with the folder, since an added table fails the comparison just as a
  // lost one does.
  const std::set<std::string> shipped = {"en", "de", "fr", "es", "pt-BR", "it", "tr", "ru", "pl", "ja", "ko", "zh-Hans"};
  EXPECT_EQ(languages, shipped);
  EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error), 0);
}

TEST_F(LocalisationTest, TheInstanceCanBeReplaced) {
  Write("en", R"({"^On": "Yes"})");
  Localisation mine(tables.Path(), "en");
  Localisation::SetInstance(&mine);
  EXPECT_EQ(Localisation::Instance().GetTranslation("^On"), "Yes");
  // The object registered above is a local, so it must be taken out before it goes out of scope.
  Localisation::SetInstance(nullptr);
  EXPECT_NE(&Localisation::Instance(), &mine);
}

}  // namespace
