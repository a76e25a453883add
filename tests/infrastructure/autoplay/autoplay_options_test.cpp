/*
 * Checks how command-line words become the bot's options, and which combinations are refused.
 * Every test goes through the Parse helper, which yields an empty optional on refusal and can pass
 * back a message.
 */
#include "infrastructure/autoplay/autoplay_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Infrastructure::Autoplay {
namespace {

std::optional<AutoplayOptions> Parse(std::vector<const char*> words, std::string* error = nullptr) {
  // The program name takes index 0, as in a real argument list, so the words under test start at
  // index 1.
  words.insert(words.begin(), "tokentown");
  return AutoplayOptions::Parse(static_cast<int>(words.size()), words.data(), error);
}

TEST(AutoplayOptionsTest, ReadsTheBotsOptionsAndLeavesTheRestToTheBackends) {
  // Mixes `--name value` with `--name=value`. The words `--headless` and `--frames 10` set nothing
  // that is checked here, but they must not make the parse fail.
  const auto options = Parse({"--headless", "--autoplay", "--seed", "7", "--until=minutes=90", "--report", "r.json",
                              "--plot=p.svg", "--breaks", "--record", "s.script", "--frames", "10"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->autoplay);
  EXPECT_EQ(options->seed, 7u);
  EXPECT_EQ(options->until.kind, UntilCondition::Kind::Minutes);
  EXPECT_DOUBLE_EQ(options->until.value, 90.0);
  EXPECT_EQ(options->untilText, "minutes=90");
  EXPECT_EQ(options->reportPath, "r.json");
  EXPECT_EQ(options->plotPath, "p.svg");
  EXPECT_EQ(options->recordPath, "s.script");
  EXPECT_TRUE(options->breaks);
  EXPECT_FALSE(options->HasSeedRange());
}

TEST(AutoplayOptionsTest, DefaultsToTheSecondTownAndASeedRangeNeedsJobs) {
  const auto plain = Parse({"--autoplay"});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->until.kind, UntilCondition::Kind::Town);
  EXPECT_DOUBLE_EQ(plain->until.value, 2.0);
  // No seed given leaves the optional empty, which differs from a seed of 0.
  EXPECT_FALSE(plain->seed);

  // Both ends belong to the range, so 1..32 gives a first seed of 1 and a last of 32.
  const auto range = Parse({"--autoplay", "--jobs", "4", "--seeds", "1..32", "--until", "town=2"});
  ASSERT_TRUE(range);
  EXPECT_TRUE(range->HasSeedRange());
  EXPECT_EQ(range->jobs, 4);
  EXPECT_EQ(range->firstSeed, 1u);
  EXPECT_EQ(range->lastSeed, 32u);
}

TEST(AutoplayOptionsTest, RefusesMalformedValuesSayingWhy) {
  struct Case {
    std::vector<const char*> words;
    const char* complaint;
  };
  // Covers bad values as well as bad company: jobs and seeds need each other, both a range and a
  // report need the bot, and a recording cannot go with a range.
  const Case cases[] = {
      {{"--autoplay", "--seed", "-3"}, "--seed takes a whole number"},
      {{"--autoplay", "--seed"}, "--seed needs a value"},
      {{"--autoplay", "--until", "town=0"}, "--until is written"},
      {{"--autoplay", "--until", "minutes=abc"}, "--until is written"},
      {{"--autoplay", "--until", "days=3"}, "--until is written"},
      {{"--autoplay", "--jobs", "0", "--seeds", "1..2"}, "--jobs takes"},
      {{"--autoplay", "--jobs", "2", "--seeds", "5..1"}, "--seeds is written A..B"},
      {{"--autoplay", "--jobs", "2"}, "go together"},
      {{"--jobs", "2", "--seeds", "1..3"}, "add --autoplay"},
      {{"--report", "r.json"}, "add --autoplay"},
      {{"--autoplay", "--jobs", "2", "--seeds", "1..3", "--record", "s"}, "records one game"},
      {{"--autoplay", "--report="}, "--report needs a file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.words, &error)) << c.complaint;
    // Looks for a fragment, so the rest of a message may change without breaking the test.
    EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
  }
}

TEST(AutoplayOptionsTest, ASeedOrARecordingMeansSomethingWithoutTheBot) {
  const auto options = Parse({"--input-script", "walk.script", "--seed", "12", "--record", "out.script"});
  ASSERT_TRUE(options);
  // Unlike a report, which is refused without the bot, a seed and a recording are accepted for a
  // scripted run.
  EXPECT_FALSE(options->autoplay);
  EXPECT_EQ(options->seed, 12u);
  EXPECT_EQ(options->recordPath, "out.script");
}

}  // namespace
}  // namespace Infrastructure::Autoplay
