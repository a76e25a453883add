/*
 * Checks the autoplay bot's decisions against a screen made of plain maps and sets. A test
 * arranges what is shown, pressable, written and placed, asks the bot for its next action and
 * compares the kind, the path and the name of the rule that chose it. The bot reads the fixture's
 * screen and clock anew as it goes, so tests steer it by changing those fields between calls. The
 * bot also remembers earlier calls, such as a popup already seen or a label that moved, so the
 * order of the calls matters.
 */
#include "infrastructure/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <set>
#include <string>

#include "infrastructure/autoplay/i_bot_screen.h"

namespace Infrastructure::Autoplay {
namespace {

using InputScript::InputAction;
using InputScript::InputActionKind;

// Comes from the same function as the layout MakeBot hands to the bot, so the paths set up here
// are the ones the bot looks up.
const BotLayout Layout = BotLayout::Town();

// A screen described by hand: what is shown, the texts, the stacks, where things stand.
class FakeScreen final : public IBotScreen {
 public:
  // An empty name stands for the loading screen between towns.
  std::string town = "Town1GameScene";
  std::set<std::string> shown;
  std::set<std::string> pressable;
  std::map<std::string, std::string> texts;
  std::map<std::string, int> children;
  std::map<std::string, glm::vec3> positions;
  std::map<std::string, glm::vec3> arrows;  // the pools' shown arrows
  glm::vec3 character{0.f};

  std::string_view TownName() const override { return town; }
  bool IsShown(std::string_view path) const override { return shown.contains(std::string(path)); }
  std::optional<std::string_view> TextOf(std::string_view path) const override {
    const auto found = texts.find(std::string(path));
    if (found == texts.end()) return std::nullopt;
    // The view borrows the string held in `texts`, so it is good only until that entry changes or
    // the screen is replaced.
    return std::string_view(found->second);
  }
  int ShownChildCount(std::string_view path) const override {
    const auto found = children.find(std::string(path));
    // A path without an entry counts as having no children, so tests list just the stacks that
    // matter.
    return found != children.end() ? found->second : 0;
  }
  std::optional<glm::vec3> ShownChildPosition(std::string_view path) const override {
    const auto found = arrows.find(std::string(path));
    if (found == arrows.end()) return std::nullopt;
    return found->second;
  }
  std::optional<glm::vec3> PositionOf(std::string_view path) const override {
    const auto found = positions.find(std::string(path));
    if (found == positions.end()) return std::nullopt;
    return found->second;
  }
  std::optional<glm::vec3> CharacterPosition() const override { return character; }
  bool CanPress(std::string_view path) const override { return pressable.contains(std::string(path)); }

  // The first district shown, its building 0 bought with its machine at x = 5, buildings 1 and 2 for sale.
  void FirstDistrict() {
    shown.insert("District1");
    shown.insert("District1/Building0/SlotMachine");
    positions["District1/Building0/Area"] = {-5.f, 0.f, 0.f};
    positions["District1/Building0/SlotMachine/Area"] = {5.f, 0.f, 0.f};
    for (const char* building : {"District1/Building1", "District1/Building2"}) {
      shown.insert(std::string(building) + "/Area");
    }
    // What counts is the part still unpaid: 250 dollars for building 1, and 140 - 40 = 100 for
    // building 2.
    texts["District1/Building1/Area/PurchaseInfo/DollarsText"] = "0/250";
    texts["District1/Building2/Area/PurchaseInfo/DollarsText"] = "40/140";
  }
  // The counters in the main screen's top panel, or (`lifted`) above an open popup.
  void Counters(const char* dollars, const char* tokens, bool lifted = false) {
    // Each counter has two places in the layout, index 0 in the top panel and index 1 above a
    // popup. Just the chosen one is shown and given a text, so the bot has to find the counter
    // where it currently stands.
    const std::size_t at = lifted ? 1 : 0;
    for (const auto& [places, text] :
         {std::pair{&Layout.dollarCounterTexts, dollars}, std::pair{&Layout.tokenCounterTexts, tokens}}) {
      shown.insert((*places)[at]);
      texts[(*places)[at]] = text;
    }
  }
  // The slot-machine popup at rest (spin and close take a press), its stake `stake`.
  void SlotPopup(const char* stake) {
    shown.insert(Layout.slotPopup);
    texts[Layout.spinPriceText] = stake;
    // In the raise list index 0 is the step of ten and index 1 the step of one.
    for (const auto* buttons : {&Layout.raiseStakeButtons, &Layout.lowerStakeButtons}) {
      pressable.insert(buttons->begin(), buttons->end());
    }
    pressable.insert(Layout.spinButton);
    pressable.insert(Layout.slotCloseButton);
  }
};

// The path is compared even when empty, so an action without a target must carry none. An empty
// rule means that the rule is not checked.
struct Expected {
  InputActionKind kind;
  std::string path;
  std::string rule;
};

class AutoplayBotTest : public testing::Test {
 protected:
  // The bot sees later changes to `screen` and `now`, so it must not outlive the fixture. Time
  // stands still unless a test sets `now`; a wait the bot returns does not move it.
  AutoplayBot MakeBot(AutoplayBot::Settings settings = {}) {
    return AutoplayBot(screen, BotLayout::Town(), settings, [this] { return now; });
  }
  void ExpectNext(AutoplayBot& bot, const Expected& expected) {
    // Takes one action from the bot, so each ExpectNext moves it on by a step and cannot be
    // repeated for the same decision.
    const std::optional<InputAction> action = bot.NextAction();
    // Returns before the optional is read if the bot had nothing more to give.
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, expected.kind) << FormatAction(*action);
    EXPECT_EQ(action->path, expected.path);
    if (!expected.rule.empty()) {
      EXPECT_EQ(bot.LastRule(), expected.rule);
    }
  }

  FakeScreen screen;
  double now = 0.0;
};

TEST_F(AutoplayBotTest, DecidesFromWhatTheScreenShows) {
  struct Case {
    const char* what;
    // A plain function pointer takes lambdas without captures, which is why they use the
    // namespace-scope `Layout`.
    void (*arrange)(FakeScreen&);
    Expected expected;
  };
  const Case cases[] = {
      {"behind the loading screen it waits", [](FakeScreen& s) { s.town.clear(); },
       {InputActionKind::Wait, "", "loading"}},
      {"nothing to do: it waits", [](FakeScreen&) {}, {InputActionKind::Wait, "", "idle"}},
      {"a building it can afford: the cheapest one still due",
       [](FakeScreen& s) {
         s.FirstDistrict();
         // 300 dollars would pay for either building; building 2 wins with 100 left to pay against
         // 250.
         s.Counters("300", "0 / 20");
       },
       {InputActionKind::WalkTo, "District1/Building2/Area", "buy"}},
      {"an area for sale whose label rounds to paid in full: the last dollars, cheapest of all",
       [](FakeScreen& s) {
         s.FirstDistrict();
         // 20 dollars cover neither 100 nor 250, but the rounded label leaves nothing to pay, so
         // the area still counts as affordable.
         s.Counters("20", "0 / 20");
         s.shown.insert("District1/NextRegionArea");
         s.texts["District1/NextRegionArea/DollarsText"] = "10K/10K";
       },
       {InputActionKind::WalkTo, "District1/NextRegionArea", "buy"}},
      {"too poor to buy: it collects where most tokens wait",
       [](FakeScreen& s) {
         s.FirstDistrict();
         // 50 dollars are short of the cheapest 100, which rules out buying, and 3 of 20 leaves
         // room for the six tokens waiting.
         s.Counters("50", "3 / 20");
         s.children["District1/Building0/Area/TokensRoot"] = 6;
       },
       {InputActionKind::WalkTo, "District1/Building0/Area", "go collect"}},
      {"a full backpack goes to the machine",
       [](FakeScreen& s) {
         s.FirstDistrict();
         // With 20 of 20 there is no room for the four tokens waiting, so they do not draw the
         // bot.
         s.Counters("50", "20 / 20");
         s.children["District1/Building0/Area/TokensRoot"] = 4;
       },
       {InputActionKind::WalkTo, "District1/Building0/SlotMachine/Area", "go spin"}},
      {"a few tokens waiting while it carries some: not worth the walk, it spins",
       [](FakeScreen& s) {
         s.FirstDistrict();
         s.Counters("50", "3 / 20");
         // The counters match the collecting case above; two tokens waiting instead of six is what
         // turns the choice.
         s.children["District1/Building0/Area/TokensRoot"] = 2;
       },
       {InputActionKind::WalkTo, "District1/Building0/SlotMachine/Area", "go spin"}},
      {"in the slot popup with tokens: spin (the counters lifted above the popup)",
       [](FakeScreen& s) {
         s.Counters("50", "3 / 20", true);
         s.SlotPopup("1");
       },
       {InputActionKind::Tap, Layout.spinButton, "spin"}},
      {"many tokens: the stake goes up by ten first",
       [](FakeScreen& s) {
         // 60 tokens against a stake of 1 is a wide enough gap for the large step.
         s.Counters("50", "60 / 60", true);
         s.SlotPopup("1");
       },
       {InputActionKind::Tap, Layout.raiseStakeButtons[0], "raise the stake"}},
      {"a few more than the stake pays for: up by one",
       [](FakeScreen& s) {
         // 24 tokens at a stake of 3 still call for more, but by the small step.
         s.Counters("50", "24 / 60", true);
         s.SlotPopup("3");
       },
       {InputActionKind::Tap, Layout.raiseStakeButtons[1], "raise the stake"}},
      {"a stake above the tokens carried: down by one",
       [](FakeScreen& s) {
         // Four tokens cannot pay a stake of 7, so the stake has to come down before a spin.
         s.Counters("50", "4 / 60", true);
         s.SlotPopup("7");
       },
       {InputActionKind::Tap, Layout.lowerStakeButtons[1], "lower the stake"}},
      {"tokens left but a building it can pay for: close the machine to go and buy",
       [](FakeScreen& s) {
         s.FirstDistrict();
         // Four tokens would pay for more spins at a stake of 1, but 300 dollars also cover the
         // 100 left on building 2, and buying comes first.
         s.Counters("300", "4 / 60", true);
         s.SlotPopup("1");
       },
       {InputActionKind::Tap, Layout.slotCloseButton, "close the slot machine to buy"}},
      {"the reels turning (spin and close locked): it watches",
       [](FakeScreen& s) {
         s.Counters("50", "4 / 60", true);
         s.SlotPopup("1");
         // SlotPopup makes both buttons pressable, so they are taken out again. The popup stays
         // shown, which tells turning reels from a closed machine.
         s.pressable.erase(Layout.spinButton);
         s.pressable.erase(Layout.slotCloseButton);
       },
       {InputActionKind::Wait, "", "watch the reels"}},
      {"out of tokens: close the popup",
       [](FakeScreen& s) {
         // A stake of 1 is already more than the 0 tokens carried, so closing is all that is left,
         // with no district shown to buy in.
         s.Counters("50", "0 / 20", true);
         s.SlotPopup("1");
       },
       {InputActionKind::Tap, Layout.slotCloseButton, "close the slot machine"}},
      {"the upgrades popup: an enabled buy button",
       [](FakeScreen& s) {
         s.shown.insert(Layout.upgradesPopup);
         // Of the buy buttons just the third takes a press, so the bot has to look past the first
         // two. The close button is enabled as well, and buying goes before closing.
         s.pressable.insert(Layout.upgradeButtons[2]);
         s.pressable.insert(Layout.upgradesCloseButton);
       },
       {InputActionKind::Tap, Layout.upgradeButtons[2], "buy an upgrade"}},
      {"the upgrades popup, nothing affordable: close it",
       [](FakeScreen& s) {
         s.shown.insert(Layout.upgradesPopup);
         s.pressable.insert(Layout.upgradesCloseButton);
       },
       {InputActionKind::Tap, Layout.upgradesCloseButton, "close the upgrades"}},
      {"the settings popup in the way: close it",
       [](FakeScreen& s) {
         s.shown.insert(Layout.settingsPopup);
         s.pressable.insert(Layout.settingsCloseButton);
       },
       {InputActionKind::Tap, Layout.settingsCloseButton, "close the settings"}},
      {"the tutorial's arrow over a machine: to the machine's area, before anything else",
       [](FakeScreen& s) {
         s.FirstDistrict();
         // Money for a building and a full backpack would each call for a walk of their own. The
         // full backpack would even lead to this same area, so the rule name is what tells the two
         // apart.
         s.Counters("300", "20 / 20");
         s.positions["District1/Building0/SlotMachine"] = {5.f, 0.f, -1.f};
         // The arrow floats 3 m above the machine at (5, 0, -1), while the walk goes to that
         // machine's area at (5, 0, 0).
         s.arrows[Layout.tutorialWorldArrows] = {5.f, 3.f, -1.f};
       },
       {InputActionKind::WalkTo, "District1/Building0/SlotMachine/Area", "follow the tutorial"}},
      {"standing where the tutorial's arrow points: it stays",
       [](FakeScreen& s) {
         s.FirstDistrict();
         s.Counters("0", "3 / 20");
         // The arrow is 2 m above the area but at the same x and z, so its height must not count
         // as distance left to walk.
         s.arrows[Layout.tutorialWorldArrows] = {-5.f, 2.f, 0.f};
         s.character = s.positions["District1/Building0/Area"];
       },
       {InputActionKind::Wait, "", "follow the tutorial"}},
      {"the tutorial's arrow on the screen: the nearest button that takes a press, not a spin",
       [](FakeScreen& s) {
         s.Counters("50", "19 / 20", true);
         s.SlotPopup("1");
         s.pressable.erase(Layout.spinButton);
         s.positions[Layout.spinButton] = {540.f, 600.f, 0.f};
         s.positions[Layout.raiseStakeButtons[1]] = {700.f, 900.f, 0.f};
         s.positions[Layout.raiseStakeButtons[0]] = {850.f, 900.f, 0.f};
         // The arrow is about 30 from the raise-by-one button, 148 from raise-by-ten and 369 from
         // the spin button, which is locked here anyway.
         s.arrows[Layout.tutorialScreenArrows] = {705.f, 930.f, 0.f};
       },
       {InputActionKind::Tap, Layout.raiseStakeButtons[1], "follow the tutorial"}},
      {"the booster on the map: go and take it",
       [](FakeScreen& s) {
         s.shown.insert("X2TokensBooster");
         s.positions["X2TokensBooster"] = {3.f, 0.f, 3.f};
       },
       {InputActionKind::WalkTo, "X2TokensBooster", "take the booster"}},
      {"standing on it: use it",
       [](FakeScreen& s) { s.pressable.insert(Layout.boosterUseButton); },
       {InputActionKind::Tap, Layout.boosterUseButton, "use the booster"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh screen and a fresh bot, so nothing remembered from one case reaches
    // the next.
    screen = FakeScreen();
    c.arrange(screen);
    AutoplayBot bot = MakeBot();
    // No case shows more than one of these popups, so at most one opening wait comes before the
    // expected action.
    for (const std::string& popup : {Layout.slotPopup, Layout.upgradesPopup, Layout.settingsPopup}) {
      // A popup first shown grows in before a finger can hit its buttons.
      if (screen.shown.contains(popup)) ExpectNext(bot, {InputActionKind::Wait, "", "let the popup open"});
    }
    ExpectNext(bot, c.expected);
  }
}

TEST_F(AutoplayBotTest, StaysInAPurchaseAreaWhileThePaymentMovesThenGoesOn) {
  screen.FirstDistrict();
  screen.Counters("300", "0 / 20");
  AutoplayBot bot = MakeBot();
  ExpectNext(bot, {InputActionKind::WalkTo, "District1/Building2/Area", "buy"});
  ExpectNext(bot, {InputActionKind::Wait, "", ""});  // the linger planned with the walk
  // Gives the area a position, which FirstDistrict leaves out, and puts the character on the same
  // spot.
  screen.character = screen.positions["District1/Building2/Area"] = {0.f, 0.f, 4.f};
  screen.shown.insert("District1/Building2/Area");
  // The label moved from 40 to 90, a sign that the payment is under way, so leaving now would cut
  // it short.
  screen.texts["District1/Building2/Area/PurchaseInfo/DollarsText"] = "90/140";
  ExpectNext(bot, {InputActionKind::Wait, "", "pay"});
  // The last payment also moves the label, so the bot stays for one more look although nothing is
  // left to pay.
  screen.texts["District1/Building2/Area/PurchaseInfo/DollarsText"] = "140/140";
  ExpectNext(bot, {InputActionKind::Wait, "", "pay"});
  // Bought: the machine shows, the label stands still; the next cheapest is the other one.
  screen.shown.insert("District1/Building2/SlotMachine");
  // The counter still reads 300, enough for the 250 of building 1.
  ExpectNext(bot, {InputActionKind::WalkTo, "District1/Building1/Area", "buy"});
}

TEST_F(AutoplayBotTest, TakesBreaksWhenAskedAndEndsAtItsGoal) {
  AutoplayBot::Settings settings;
  settings.breaks = true;
  settings.breakEverySeconds = 60;
  settings.breakSeconds = 200;
  // Five minutes are 300 s on the bot's clock, the value set further down.
  settings.until = {UntilCondition::Kind::Minutes, 5};
  AutoplayBot bot = MakeBot(settings);
  ExpectNext(bot, {InputActionKind::Wait, "", "idle"});
  // One second past the 60 between breaks, so a break is due.
  now = 61;
  ExpectNext(bot, {InputActionKind::FocusLost, "", "take a break"});
  // Read directly because the length of the wait matters too, which ExpectNext does not compare.
  const std::optional<InputAction> away = bot.NextAction();
  ASSERT_TRUE(away);
  EXPECT_EQ(away->kind, InputActionKind::Wait);
  EXPECT_DOUBLE_EQ(away->seconds, 200);
  ExpectNext(bot, {InputActionKind::FocusGained, "", ""});
  // Reaches the goal, yet the action already planned comes out first; the goal is looked at on the
  // call after it.
  now = 300;
  bot.NextAction();  // the linger after coming back
  ExpectNext(bot, {InputActionKind::Quit, "", "until"});
  EXPECT_TRUE(bot.Finished());
  // Once it has quit, the bot returns an empty optional instead of another action.
  EXPECT_FALSE(bot.NextAction());
}

TEST_F(AutoplayBotTest, CountsTownsAndEndsOnReachingTheNext) {
  AutoplayBot bot = MakeBot();  // until town=2
  ExpectNext(bot, {InputActionKind::Wait, "", "idle"});
  // The town the bot starts in counts as the first.
  EXPECT_EQ(bot.TownsEntered(), 1);
  // The blank name during loading is not counted as a town, so the next name makes two and not
  // three.
  screen.town.clear();
  ExpectNext(bot, {InputActionKind::Wait, "", "loading"});
  screen.town = "Town2GameScene";
  ExpectNext(bot, {InputActionKind::Quit, "", "until"});
  EXPECT_EQ(bot.TownsEntered(), 2);
}

TEST_F(AutoplayBotTest, LeavesAnAreaThatGivesNoMoreTokens) {
  screen.FirstDistrict();
  // With 0 dollars nothing can be bought, which leaves the choice between collecting and spinning.
  screen.Counters("0", "3 / 20");
  screen.children["District1/Building0/Area/TokensRoot"] = 4;
  screen.character = screen.positions["District1/Building0/Area"];
  AutoplayBot bot = MakeBot();
  ExpectNext(bot, {InputActionKind::Wait, "", "collect"});
  // The count rose from 3 to 5, so the area is still giving and the bot stays. On the call after
  // that it has not moved, and the bot leaves although four tokens are still shown.
  screen.Counters("0", "5 / 20");
  ExpectNext(bot, {InputActionKind::Wait, "", "collect"});
  // Nothing more comes (the backpack is full though the counter says otherwise): go and spin.
  ExpectNext(bot, {InputActionKind::WalkTo, "District1/Building0/SlotMachine/Area", "go spin"});
}

}  // namespace
}  // namespace Infrastructure::Autoplay
