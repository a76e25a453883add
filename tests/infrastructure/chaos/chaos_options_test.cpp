// --chaos on the bots' command line: what goes with it and what does not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "infrastructure/autoplay/autoplay_options.h"

namespace {

using Infrastructure::Autoplay::AutoplayOptions;

// The words come in by value so that a program name can be put in front of them, the place argv[0]
// has on a real command line. Parse({"--chaos"}) therefore passes on a count of 2. The pointer
// handed over is into this local vector, which lives until the call has returned.
std::optional<AutoplayOptions> Parse(std::vector<const char*> words, std::string* error = nullptr) {
  words.insert(words.begin(), "tokentown");
  return AutoplayOptions::Parse(static_cast<int>(words.size()), words.data(), error);
}

TEST(ChaosOptionsTest, TakesASeedATimeAReportARecordingAndASeedRange) {
  const auto one = Parse({"--headless", "--chaos", "--seed", "9", "--until", "minutes=30", "--report", "r.json",
                          "--record", "c.script", "--data-dir", "d"});
  ASSERT_TRUE(one);
  EXPECT_TRUE(one->chaos);
  EXPECT_FALSE(one->autoplay);
  EXPECT_EQ(one->seed, 9u);
  EXPECT_EQ(one->untilText, "minutes=30");
  EXPECT_EQ(one->reportPath, "r.json");
  EXPECT_EQ(one->recordPath, "c.script");

  const auto many = Parse({"--chaos", "--jobs", "4", "--seeds", "1..20"});
  ASSERT_TRUE(many);
  EXPECT_TRUE(many->HasSeedRange());
}

TEST(ChaosOptionsTest, RefusesWhatBelongsToTheOtherBot) {
  struct Case {
    std::vector<const char*> words;
    const char* complaint;
  };
  // The first three cases pair --chaos with a word of the other bot. The last is refused for
  // another reason: seeds 1..3 are several games, and --record with them is answered with "one
  // game".
  const Case cases[] = {
      {{"--chaos", "--autoplay"}, "choose one"},
      {{"--chaos", "--plot", "p.svg"}, "add --autoplay"},
      {{"--chaos", "--breaks"}, "add --autoplay"},
      {{"--chaos", "--jobs", "2", "--seeds", "1..3", "--record", "c.script"}, "one game"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.words, &error)) << c.complaint;
    // Looking for a part of the message leaves the wording around it free to change.
    EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
  }
}

}  // namespace
