// The real game's language: from LC_ALL, LC_MESSAGES and LANG in that order, --language over them all,
// English for anything the game has no table for; said once in the log at start.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_run.h"
#include "support/temp_dir.h"

namespace {

// The three locale variables for one run of the game, put back afterwards (the game inherits them).
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) {
      if (const char* old = std::getenv(Names[i])) _old[i] = old;
      if (values[i] != nullptr) {
        setenv(Names[i], values[i], 1);
      } else {
        unsetenv(Names[i]);
      }
    }
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      if (_old[i]) {
        setenv(Names[i], _old[i]->c_str(), 1);
      } else {
        unsetenv(Names[i]);
      }
    }
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  static constexpr const char* Names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> _old[3];
};

TEST(LanguageEndToEnd, TheGamePlaysInTheLocalesLanguageOrTheOneAskedFor) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    std::vector<std::string> arguments;
    const char* language;
  };
  const std::vector<Case> cases = {
      {nullptr, nullptr, "de_DE.UTF-8", {}, "de"},
      {nullptr, nullptr, "de_DE.UTF-8", {"--language", "ja"}, "ja"},
      {"fr_FR.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", {}, "fr"},
      {nullptr, "pt_BR.UTF-8", "de_DE.UTF-8", {}, "pt-BR"},
      {nullptr, nullptr, "zh_CN.UTF-8", {}, "zh-Hans"},
      {nullptr, nullptr, "C.UTF-8", {}, "en"},
      {nullptr, nullptr, "fi_FI.UTF-8", {}, "en"},
      {nullptr, nullptr, "de_DE.UTF-8", {"--language", "xx"}, "en"},
  };
  for (const Case& c : cases) {
    support::TempDir work;
    const LocaleEnvironment environment(c.all, c.messages, c.lang);
    std::vector<std::string> arguments = {"--seconds", "3"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const e2e::GameRun run = e2e::RunGame(work.Path(), arguments);
    const std::string what = std::string(c.lang) + (c.arguments.empty() ? "" : " " + c.arguments.back());
    EXPECT_EQ(run.exitCode, 0) << what << ": " << run.errorOutput;
    EXPECT_EQ(run.LogLinesWith("Language: ").size(), 1u) << what;
    EXPECT_TRUE(run.LogHas(std::string("[info] Language: ") + c.language)) << what;
    EXPECT_FALSE(run.LogHas("[warning]")) << what;
    EXPECT_FALSE(run.LogHas("[error]")) << what;
  }
}

}  // namespace
