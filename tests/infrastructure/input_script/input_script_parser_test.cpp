/*
 * Pins the script language in both directions: text to actions through ParseInputLine and
 * ParseInputScript, and an action back to text through FormatAction. A single line gives either an
 * action or an error, and a whole script gives all its actions or none. Line numbers travel with
 * the actions and errors, since later messages point the writer of a script to them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "infrastructure/input_script/input_action.h"
#include "infrastructure/input_script/input_script_parser.h"

namespace {

using Infrastructure::InputScript::FormatAction;
using Infrastructure::InputScript::InputAction;
using Infrastructure::InputScript::InputActionKind;
using Infrastructure::InputScript::ParseInputLine;
using Infrastructure::InputScript::ParseInputScript;

// The factories such as InputAction::Wait know no line, so the expected action gets its line here
// before it is compared with a parsed one.
InputAction OnLine(InputAction action, int line) {
  action.line = line;
  return action;
}

TEST(InputScriptParserTest, EachActionReadsItsArgumentsWhateverTheSpacingSignsAndComments) {
  struct Case {
    const char* line;
    InputAction expected;
  };
  // Besides the plain forms, the rows cover tabs, leading blanks, a carriage return left by
  // Windows line ends, an explicit plus sign, and a comment that follows a word without a space,
  // as in quit#now.
  const std::vector<Case> cases = {
      {"wait 1.5", InputAction::Wait(1.5)},
      {"wait 0", InputAction::Wait(0.0)},
      {"  wait\t2  # settle first", InputAction::Wait(2.0)},
      {"wait 3\r", InputAction::Wait(3.0)},
      {"drag 300 -400 for 1", InputAction::Drag({300.f, -400.f}, 1.0)},
      {"drag +12.5 0 for 0.25", InputAction::Drag({12.5f, 0.f}, 0.25)},
      {"walk-to District1/Building1/Area", InputAction::WalkTo("District1/Building1/Area")},
      {"tap UI/MainScreen/TopPanel/SettingsButton", InputAction::Tap("UI/MainScreen/TopPanel/SettingsButton")},
      {"hold UI/Popups/UpgradesPopup 2.5", InputAction::Hold("UI/Popups/UpgradesPopup", 2.5)},
      {"walk-to Character", InputAction::WalkTo("Character")},
      {"focus-lost", InputAction::Of(InputActionKind::FocusLost)},
      {"focus-gained", InputAction::Of(InputActionKind::FocusGained)},
      {"pause", InputAction::Of(InputActionKind::Pause)},
      {"resume", InputAction::Of(InputActionKind::Resume)},
      {"quit#now", InputAction::Of(InputActionKind::Quit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The line number 7 is the caller's: a single line cannot know its place in a script, so the
    // parser must stamp the number it is given on the action.
    const auto parsed = ParseInputLine(c.line, 7);
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_TRUE(parsed.action);
    EXPECT_EQ(*parsed.action, OnLine(c.expected, 7));
  }
}

TEST(InputScriptParserTest, AMalformedLineSaysWhatIsWrongWithIt) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The rows fall into four groups: an unknown word (names are case-sensitive, so Wait is not
  // wait), a wrong count of words or a wrong keyword, a number that is out of range or has
  // trailing text, and a path with an empty part. A wrong count shows the proper form, while a bad
  // value is quoted back.
  const std::vector<Case> cases = {
      {"jump 3", "unknown action 'jump'"},
      {"Wait 1", "unknown action 'Wait'"},
      {"wait", "wait is written 'wait S'"},
      {"wait 1 2", "wait is written 'wait S'"},
      {"wait soon", "wait needs a number of seconds from 0 to 86400, not 'soon'"},
      {"wait -1", "wait needs a number of seconds from 0 to 86400, not '-1'"},
      {"wait nan", "not 'nan'"},
      {"wait inf", "not 'inf'"},
      {"wait 1e9", "not '1e9'"},
      {"wait 1s", "not '1s'"},
      {"drag 300 -400 1", "drag is written 'drag DX DY for S'"},
      {"drag 300 -400 during 1", "drag is written 'drag DX DY for S', not 'during'"},
      {"drag left up for 1", "drag needs the finger's offset DX DY in pixels, not 'left' 'up'"},
      {"drag 1 2 for -3", "drag needs a number of seconds"},
      {"drag 1 2 for 3 4 5 6 7", "drag is written 'drag DX DY for S'"},
      {"walk-to", "walk-to is written 'walk-to PATH'"},
      {"walk-to District1 Building1", "walk-to is written 'walk-to PATH'"},
      {"walk-to /District1/Area", "walk-to needs a scene path such as District1/Building1/Area, not '/District1/Area'"},
      {"tap UI//Button", "tap needs a scene path"},
      {"tap UI/", "tap needs a scene path"},
      {"hold UI/Button", "hold is written 'hold PATH S'"},
      {"hold UI/Button long", "hold needs a number of seconds"},
      {"quit now", "quit is written 'quit'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseInputLine(c.line, 1);
    EXPECT_FALSE(parsed.action);
    ASSERT_TRUE(parsed.error);
    // A substring is enough, so a row may give only the part that matters to it, such as the
    // quoted value in "not 'nan'".
    EXPECT_NE(parsed.error->find(c.message), std::string::npos) << *parsed.error;
  }
}

TEST(InputScriptParserTest, AScriptKeepsEachActionsLineAndStopsAtTheFirstBadLine) {
  const auto script = ParseInputScript(
      "# a short walk\r\n"
      "\n"
      "wait 0.5\r\n"
      "   \t\n"
      "walk-to District1/Building0/Area   # the first building\n"
      "quit");
  ASSERT_FALSE(script.error);
  EXPECT_EQ(script.actions, (std::vector<InputAction>{OnLine(InputAction::Wait(0.5), 3),
                                                      OnLine(InputAction::WalkTo("District1/Building0/Area"), 5),
                                                      OnLine(InputAction::Of(InputActionKind::Quit), 6)}));

  const auto broken = ParseInputScript("wait 1\n\nwalk-to A/B\nwalk-too A/B\nalso bad\n");
  ASSERT_TRUE(broken.error);
  EXPECT_EQ(broken.error->line, 4);
  EXPECT_EQ(broken.error->message, "unknown action 'walk-too'");
  EXPECT_TRUE(broken.actions.empty()) << "a script with a bad line plays nothing";

  // An empty script is valid: no actions and no error.
  EXPECT_TRUE(ParseInputScript("").actions.empty());
  EXPECT_FALSE(ParseInputScript("").error);
}

// Round trip: each action is formatted, parsed again and compared whole, so the text must lose
// nothing.
TEST(InputScriptParserTest, AnActionWrittenAsALineReadsBackAsTheSameAction) {
  // The numbers are chosen to be hard to write: 1e-7 is tiny, 0.1 and 2.0 / 3.0 have no exact
  // binary form, and 86400 is the largest time allowed. A format with too few digits would read
  // back as a slightly different number.
  const std::vector<InputAction> actions = {
      InputAction::Wait(0.1),
      InputAction::Wait(1e-7),
      InputAction::Wait(86400.0),
      InputAction::Drag({-33.25f, 0.1f}, 2.0 / 3.0),
      InputAction::Drag({0.f, 0.f}, 0.0),
      InputAction::WalkTo("District3/NextRegionArea"),
      InputAction::Tap("UI/MainScreen/TopPanel/CurrencyWallets/DollarWallet/DollarsIcon"),
      InputAction::Hold("UI/PlayerMovementPanel", 0.75),
      InputAction::Of(InputActionKind::FocusLost),
      InputAction::Of(InputActionKind::FocusGained),
      InputAction::Of(InputActionKind::Pause),
      InputAction::Of(InputActionKind::Resume),
      InputAction::Of(InputActionKind::Quit),
  };
  for (const InputAction& action : actions) {
    const std::string line = FormatAction(action);
    SCOPED_TRACE(line);
    const auto parsed = ParseInputLine(line, 2);
    ASSERT_TRUE(parsed.action) << parsed.error.value_or("");
    EXPECT_EQ(*parsed.action, OnLine(action, 2));
  }
  // The round trip alone would accept any spelling that parses, so this pins the short one: whole
  // numbers carry no decimals.
  EXPECT_EQ(FormatAction(InputAction::Drag({300.f, -400.f}, 1.5)), "drag 300 -400 for 1.5");
}

}  // namespace
