/*
 * Feeds command lines to the desktop option parser and checks the options it returns or the error
 * text it gives. Accepted lines cover the defaults, both ways of writing a value and the frame
 * limit worked out from several options. Refused lines run from a table that pairs each with a
 * part of its message, and a last test holds the usage text to the list of options.
 */
#include "engine/backends/desktop/desktop_options.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

engine::DesktopOptionsResult Parse(std::initializer_list<const char*> arguments) {
  // The program's name takes the first place, as in main(), so the arguments under test begin at
  // index 1. No null pointer follows the last one, so the parser has to stop at the count.
  std::vector<const char*> argv{"tokentown"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return engine::ParseDesktopOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopOptions, DefaultsToAPortraitWindowRunningUntilClosed) {
  const auto result = Parse({});
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.options.width, 540);
  EXPECT_EQ(result.options.height, 960);
  EXPECT_FALSE(result.options.fullscreen);
  EXPECT_FALSE(result.options.headless);
  // -1 stands for no limit: the window runs until it is closed.
  EXPECT_EQ(result.options.FrameLimit(), -1);
}

TEST(DesktopOptions, ReadsEveryOptionInBothSpellings) {
  const auto spaced = Parse({"--window", "720x1280", "--fullscreen", "--frames", "30", "--screenshot", "out.png",
                             "--data-dir", "/tmp/town"});
  ASSERT_TRUE(spaced.Ok()) << spaced.error;
  EXPECT_EQ(spaced.options.width, 720);
  EXPECT_EQ(spaced.options.height, 1280);
  EXPECT_TRUE(spaced.options.fullscreen);
  EXPECT_EQ(spaced.options.frames, 30);
  EXPECT_EQ(spaced.options.screenshotPath, "out.png");
  EXPECT_EQ(spaced.options.dataDir, "/tmp/town");
  // The explicit 30 frames win over the single frame that a screenshot alone would ask for.
  EXPECT_EQ(spaced.options.FrameLimit(), 30);

  // The size accepts a capital X as well as a small one.
  const auto joined = Parse({"--window=800X600", "--bench-frames=200", "--data-dir=/d", "--input-script=walk.script", "--seed=0"});
  ASSERT_TRUE(joined.Ok()) << joined.error;
  // The seed is optional, so a given 0 is a real seed and differs from no seed at all, which the
  // next line checks on the other command line.
  EXPECT_EQ(joined.options.seed, 0u);
  EXPECT_FALSE(spaced.options.seed.has_value());
  EXPECT_EQ(joined.options.width, 800);
  EXPECT_EQ(joined.options.height, 600);
  EXPECT_EQ(joined.options.benchFrames, 200);
  EXPECT_EQ(joined.options.dataDir, "/d");
  EXPECT_EQ(joined.options.inputScript, "walk.script");
  EXPECT_EQ(joined.options.FrameLimit(), 200);

  const auto headless = Parse({"--headless", "--seconds", "2.5", "--realtime"});
  ASSERT_TRUE(headless.Ok()) << headless.error;
  EXPECT_TRUE(headless.options.headless);
  EXPECT_FLOAT_EQ(headless.options.seconds, 2.5f);
  EXPECT_TRUE(headless.options.realtime);

  EXPECT_TRUE(Parse({"--help"}).options.showHelp);
  EXPECT_TRUE(Parse({"-h"}).options.showHelp);
  EXPECT_TRUE(Parse({"--version"}).options.showVersion);
}

TEST(DesktopOptions, AScreenshotAloneWaitsOneFrame) {
  const auto result = Parse({"--screenshot", "a.png"});
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.options.FrameLimit(), 1);
}

TEST(DesktopOptions, RefusesWhatItCannotDoWithALineSayingWhy) {
  struct Case {
    std::vector<const char*> arguments;
    std::string expectedPart;
  };
  // Values are checked as a whole, so "540x960x2", "10.5" and "12ab" fail although they begin with
  // a valid number. A value that starts with a dash still belongs to its option: "-5x960" is
  // refused for its form, not as a missing value. "nan" and "inf" need their own refusal, since
  // common number parsers accept both, and nan is not less than 0 either. The later rows hold
  // options that are fine alone but clash, or that mean something only with --headless.
  const std::vector<Case> cases = {
      {{"--bogus"}, "Unknown option '--bogus'"},
      {{"--window"}, "--window needs a value"},
      {{"--window", "540"}, "WIDTHxHEIGHT"},
      {{"--window", "0x960"}, "WIDTHxHEIGHT"},
      {{"--window", "-5x960"}, "WIDTHxHEIGHT"},
      {{"--window", "540x960x2"}, "WIDTHxHEIGHT"},
      {{"--window", "99999x960"}, "WIDTHxHEIGHT"},
      {{"--frames", "0"}, "above 0"},
      {{"--frames", "ten"}, "above 0"},
      {{"--frames", "10.5"}, "above 0"},
      {{"--bench-frames", "-1"}, "above 0"},
      {{"--headless", "--seconds", "-1"}, "0 or more"},
      {{"--headless", "--seconds", "nan"}, "0 or more"},
      {{"--headless", "--seconds", "inf"}, "0 or more"},
      {{"--screenshot="}, "needs a file name"},
      {{"--data-dir", ""}, "needs a directory"},
      {{"--input-script="}, "needs a file name"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "12ab"}, "--seed"},
      {{"--fullscreen=yes"}, "takes no value"},
      {{"--headless", "--screenshot", "a.png"}, "needs a window"},
      {{"--headless", "--bench-frames", "10"}, "cannot be combined with --headless"},
      {{"--seconds", "3"}, "belong to --headless"},
      {{"--realtime"}, "belong to --headless"},
      {{"--frames", "0"}, "above 0"},
  };
  for (const Case& testCase : cases) {
    // Built by hand because Parse() takes an initializer list, which cannot be made from a stored
    // vector.
    std::vector<const char*> argv{"tokentown"};
    argv.insert(argv.end(), testCase.arguments.begin(), testCase.arguments.end());
    const auto result = engine::ParseDesktopOptions(static_cast<int>(argv.size()), argv.data());
    std::string joined;
    for (const char* argument : testCase.arguments) joined += std::string(argument) + " ";
    EXPECT_FALSE(result.Ok()) << joined;
    // Only a part of the message is compared, so the wording around it may change freely.
    EXPECT_NE(result.error.find(testCase.expectedPart), std::string::npos) << joined << "→ " << result.error;
  }
}

TEST(DesktopOptions, UsageNamesEveryOption) {
  const std::string usage = engine::DesktopUsage("tokentown");
  // This list is kept by hand: a new option is checked against the usage text only once it is
  // added here.
  for (const char* option : {"--window", "--fullscreen", "--frames", "--screenshot", "--bench-frames", "--data-dir",
                             "--input-script", "--headless", "--seconds", "--realtime", "--seed", "--version", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
