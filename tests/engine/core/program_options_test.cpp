/*
 * Checks how command line words are turned into options or into a one-line error. Mistakes are run
 * with and without the headless switch to show both ways refuse them alike, and good values are
 * checked to arrive unchanged. The last test walks the option table itself to compare it with the
 * usage text.
 */
#include "engine/core/program_options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

engine::ProgramOptionsResult Parse(std::initializer_list<const char*> arguments) {
  // The first entry stands for the program's name, as in main, so the options start at index 1.
  std::vector<const char*> argv{"tokentown"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return engine::ParseProgramOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(ProgramOptions, HeadlessAndWindowedRefuseTheSameMistakes) {
  struct Case {
    std::vector<const char*> arguments;
    std::string expectedPart;
  };
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold. NaN compares
  // false with any limit, so it has to be refused although it is neither below 0.25 nor above 1.
  const std::vector<Case> cases = {
      {{"--bogus"}, "Unknown option '--bogus'"},
      {{"--frames", "ten"}, "above 0"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"--seed", "12abc"}, "--seed needs a whole number"},
      {{"--seed"}, "--seed needs a value"},
      {{"--input-script", ""}, "--input-script needs a file name"},
      {{"--frame-seconds", "0"}, "above 0 and at most 1"},
      {{"--render-scale", "0.1"}, "from 0.25 to 1"},
      {{"--render-scale", "nan"}, "from 0.25 to 1"},
      {{"--help=1"}, "takes no value"},
      {{"--language", "1x"}, "--language needs a language code"},
      {{"--language", "de-"}, "--language needs a language code"},
      {{"--language", "../en"}, "--language needs a language code"},
      {{"--language", "de_DE.UTF-8"}, "--language needs a language code"},
  };
  for (const bool headless : {false, true}) {
    for (const Case& testCase : cases) {
      std::vector<const char*> argv{"tokentown"};
      // Goes before the faulty words, so that an option lacking its value is still the last word.
      if (headless) argv.push_back("--headless");
      argv.insert(argv.end(), testCase.arguments.begin(), testCase.arguments.end());
      const auto result = engine::ParseProgramOptions(static_cast<int>(argv.size()), argv.data());
      EXPECT_FALSE(result.Ok()) << testCase.arguments.front() << (headless ? " headless" : "");
      EXPECT_NE(result.error.find(testCase.expectedPart), std::string::npos) << result.error;
      EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line";
    }
  }
}

TEST(ProgramOptions, CarriesTheSeedAndTheInputScript) {
  // The largest seed that fits, 2^64 − 1. The two options also show both spellings, with the value
  // as the next word and after an equals sign.
  const auto result = Parse({"--headless", "--seed", "18446744073709551615", "--input-script=walk.txt"});
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.options.seed, 18446744073709551615ull);
  EXPECT_EQ(result.options.inputScript, "walk.txt");
  // An unset seed is an empty optional, which tells it apart from a seed of 0.
  EXPECT_FALSE(Parse({}).options.seed.has_value());
  // Zero lies outside the accepted range of 0.25 to 1, so it cannot be mistaken for a scale that
  // was asked for.
  EXPECT_FLOAT_EQ(Parse({}).options.renderScale, 0.f) << "chosen from the window";
  EXPECT_FLOAT_EQ(Parse({"--render-scale", "0.75"}).options.renderScale, 0.75f);
  // A headless run without a frame limit is given one of zero, as it always could be.
  EXPECT_TRUE(Parse({"--headless", "--frames", "0"}).Ok());
}

TEST(ProgramOptions, CarriesTheLanguageAsGiven) {
  // Only the form of the code is checked: "xx" passes, and "pt_BR" keeps its underscore.
  for (const char* code : {"de", "pt-BR", "zh-Hans", "pt_BR", "xx"}) {
    const auto result = Parse({"--language", code});
    ASSERT_TRUE(result.Ok()) << code << ": " << result.error;
    EXPECT_EQ(result.options.language, code);
  }
  EXPECT_TRUE(Parse({}).options.language.empty());
}

TEST(ProgramOptions, UsageListsEveryOptionOfTheTable) {
  const std::string usage = engine::ProgramUsage("tokentown");
  // Walking the table means an option added there is checked without a change here.
  for (const engine::CommandLineOption& entry : engine::ProgramOptionTable()) {
    EXPECT_NE(usage.find(std::string(entry.name)), std::string::npos) << entry.name;
    EXPECT_FALSE(entry.help.empty()) << entry.name;
  }
}

}  // namespace
