// The chaos bot's moves: the same seed makes the same ones, each is a line a recording writes and reads
// back unchanged, and it presses and walks only to what the screen shows.
#include "infrastructure/chaos/chaos_bot.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "infrastructure/autoplay/i_bot_screen.h"
#include "infrastructure/input_script/input_script_parser.h"

namespace {

using Infrastructure::Chaos::ChaosBot;
using Infrastructure::InputScript::InputAction;
using Infrastructure::InputScript::InputActionKind;

// A town in which a few places and buttons show, the slot-machine popup among them.
class FakeScreen final : public Infrastructure::Autoplay::IBotScreen {
 public:
  // The transparent comparator lets the lookups below search by string_view without building a
  // string.
  std::set<std::string, std::less<>> shown = {
      "District1/Building0/Area", "District1/Building0/SlotMachine/Area", "FirstSpawnPoint",
      "UI/MainScreen/TopPanel/SettingsButton", "UI/Popups/SlotMachinePopup",
      "UI/Popups/SlotMachinePopup/Window/SpinButton", "UI/Popups/SlotMachinePopup/Window/CloseButton"};

  std::string_view TownName() const override { return "Town1GameScene"; }
  bool IsShown(std::string_view path) const override { return shown.contains(path); }
  std::optional<std::string_view> TextOf(std::string_view) const override { return std::nullopt; }
  int ShownChildCount(std::string_view) const override { return 0; }
  std::optional<glm::vec3> ShownChildPosition(std::string_view) const override { return std::nullopt; }
  // Answers for any path, shown or not, so a position says nothing about visibility; only the
  // `shown` set does.
  std::optional<glm::vec3> PositionOf(std::string_view) const override { return glm::vec3(0.f); }
  // Away from the origin, where PositionOf puts everything, so a walk to any place has about 7
  // units to cover.
  std::optional<glm::vec3> CharacterPosition() const override { return glm::vec3(5.f, 0.f, 5.f); }
  bool CanPress(std::string_view path) const override { return shown.contains(path); }
};

// Collects `count` moves from a fresh bot on a simulated clock that starts at zero, so the result
// depends on nothing but the screen, the seed and the count. The bot reads the time through a
// reference to the local `now`, which is declared first and so outlives it.
std::vector<InputAction> Moves(const FakeScreen& screen, std::uint64_t seed, int count) {
  double now = 0.0;
  ChaosBot bot(screen, seed, [&now] { return now; });
  std::vector<InputAction> moves;
  for (int i = 0; i < count; ++i) {
    std::optional<InputAction> move = bot.NextAction();
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // here and the loop is left by hand before the empty move is read.
    EXPECT_TRUE(move) << "the bot always has a move";
    if (!move) break;
    // The clock moves on by the length of the move plus a gap: a move of 0.5 s advances it by 0.6,
    // and one of no length still by 0.1, so time never stands still for the bot.
    now += move->seconds + 0.1;
    moves.push_back(*move);
  }
  return moves;
}

// The long run gives the rarer kinds of move room to turn up. As the seed is fixed, whether they
// all do is the same on every run, not a matter of luck.
TEST(ChaosBotTest, TheSameSeedMakesTheSameMovesAndAnotherSeedOthers) {
  const FakeScreen screen;
  const std::vector<InputAction> first = Moves(screen, 4, 3000);
  EXPECT_EQ(first, Moves(screen, 4, 3000));
  EXPECT_NE(first, Moves(screen, 5, 3000));
  std::set<InputActionKind> kinds;
  for (const InputAction& move : first) kinds.insert(move.kind);
  for (InputActionKind kind : {InputActionKind::Wait, InputActionKind::Drag, InputActionKind::WalkTo,
                               InputActionKind::Tap, InputActionKind::Hold, InputActionKind::FocusLost,
                               InputActionKind::FocusGained, InputActionKind::Pause, InputActionKind::Resume,
                               InputActionKind::Quit}) {
    EXPECT_TRUE(kinds.contains(kind)) << Infrastructure::InputScript::ActionName(kind);
  }
}

TEST(ChaosBotTest, EveryMoveIsALineThatReadsBackTheSameAndNamesWhatShows) {
  const FakeScreen screen;
  for (const InputAction& move : Moves(screen, 11, 600)) {
    const std::string line = Infrastructure::InputScript::FormatAction(move);
    const auto parsed = Infrastructure::InputScript::ParseInputLine(line, 1);
    // Stops the test here if the line does not parse, because the action is dereferenced next.
    ASSERT_TRUE(parsed.action) << line;
    InputAction back = *parsed.action;
    // The parser is given line number 1 while the bot's moves come from no script, so the number
    // is cleared to keep it out of the comparison.
    back.line = 0;
    EXPECT_EQ(back, move) << line;
    // Only some kinds name a scene object; for the rest the path has nothing to be checked
    // against.
    if (Infrastructure::InputScript::HasScenePath(move.kind)) {
      EXPECT_TRUE(screen.IsShown(move.path)) << line;
    }
  }
}

}  // namespace
