#include "infrastructure/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "infrastructure/autoplay/i_bot_screen.h"

namespace Infrastructure::Autoplay {
namespace {

using InputScript::InputAction;
using InputScript::InputActionKind;

// A screen described by hand: what is shown, the texts, the stacks, where things stand.
class FakeScreen final : public IBotScreen {
 public:
  std::string town = "Town1GameScene";
  std::set<std::string> shown;
  std::set<std::string> pressable;
  std::map<std::string, std::string> texts;
  std::map<std::string, int> children;
  std::map<std::string, glm::vec3> positions;
  glm::vec3 character{0.f};

  std::string_view TownName() const override { return town; }
  bool IsShown(std::string_view path) const override { return shown.contains(std::string(path)); }
  std::optional<std::string_view> TextOf(std::string_view path) const override {
    const auto found = texts.find(std::string(path));
    if (found == texts.end()) return std::nullopt;
    return std::string_view(found->second);
  }
  std::optional<std::string_view> FirstTextBelow(std::string_view path,
                                                 bool (*accept)(std::string_view)) const override {
    for (const auto& [at, text] : texts) {
      if (at.starts_with(path) && accept(text)) return std::string_view(text);
    }
    return std::nullopt;
  }
  int ShownChildCount(std::string_view path) const override {
    const auto found = children.find(std::string(path));
    return found != children.end() ? found->second : 0;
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
    texts["District1/Building1/Area/PurchaseInfo/DollarsText"] = "0/250";
    texts["District1/Building2/Area/PurchaseInfo/DollarsText"] = "40/140";
  }
  void Counters(const char* dollars, const char* tokens) {
    texts["UI/MainScreen/TopPanel/CurrencyWallets/Dollars/Text"] = dollars;
    texts["UI/MainScreen/TopPanel/CurrencyWallets/Tokens/Text"] = tokens;
  }
};

struct Expected {
  InputActionKind kind;
  std::string path;
  std::string rule;
};

class AutoplayBotTest : public testing::Test {
 protected:
  AutoplayBot MakeBot(AutoplayBot::Settings settings = {}) {
    return AutoplayBot(screen, BotLayout::Town(), settings, [this] { return now; });
  }
  void ExpectNext(AutoplayBot& bot, const Expected& expected) {
    const std::optional<InputAction> action = bot.NextAction();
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
         s.Counters("300", "0 / 20");
       },
       {InputActionKind::WalkTo, "District1/Building2/Area", "buy"}},
      {"too poor to buy: it collects where most tokens wait",
       [](FakeScreen& s) {
         s.FirstDistrict();
         s.Counters("50", "3 / 20");
         s.children["District1/Building0/Area/TokensRoot"] = 4;
       },
       {InputActionKind::WalkTo, "District1/Building0/Area", "go collect"}},
      {"a full backpack goes to the machine",
       [](FakeScreen& s) {
         s.FirstDistrict();
         s.Counters("50", "20 / 20");
         s.children["District1/Building0/Area/TokensRoot"] = 4;
       },
       {InputActionKind::WalkTo, "District1/Building0/SlotMachine/Area", "go spin"}},
      {"in the slot popup with tokens: spin",
       [](FakeScreen& s) {
         s.Counters("50", "3 / 20");
         s.shown.insert("UI/Popups/SlotMachinePopup");
         s.pressable.insert("UI/Popups/SlotMachinePopup/SpinButton");
         s.pressable.insert("UI/Popups/SlotMachinePopup/Window/Add10ToSpinPriceButton");
       },
       {InputActionKind::Tap, "UI/Popups/SlotMachinePopup/SpinButton", "spin"}},
      {"many tokens: the stake goes up by ten first",
       [](FakeScreen& s) {
         s.Counters("50", "60 / 60");
         s.shown.insert("UI/Popups/SlotMachinePopup");
         s.texts["UI/Popups/SlotMachinePopup/Window/SpinPrice"] = "1";
         s.pressable.insert("UI/Popups/SlotMachinePopup/SpinButton");
         s.pressable.insert("UI/Popups/SlotMachinePopup/Window/Add10ToSpinPriceButton");
         s.pressable.insert("UI/Popups/SlotMachinePopup/Window/AddToSpinPriceButton");
       },
       {InputActionKind::Tap, "UI/Popups/SlotMachinePopup/Window/Add10ToSpinPriceButton", "raise the stake"}},
      {"out of tokens: close the popup",
       [](FakeScreen& s) {
         s.Counters("50", "0 / 20");
         s.shown.insert("UI/Popups/SlotMachinePopup");
         s.pressable.insert("UI/Popups/SlotMachinePopup/SpinButton");
         s.pressable.insert("UI/Popups/SlotMachinePopup/CloseButton");
       },
       {InputActionKind::Tap, "UI/Popups/SlotMachinePopup/CloseButton", "close the slot machine"}},
      {"the upgrades popup: an enabled buy button",
       [](FakeScreen& s) {
         s.shown.insert("UI/Popups/UpgradesPopup");
         s.pressable.insert("UI/Popups/UpgradesPopup/Window/CapacityRow/BuyButton");
         s.pressable.insert("UI/Popups/UpgradesPopup/CloseButton");
       },
       {InputActionKind::Tap, "UI/Popups/UpgradesPopup/Window/CapacityRow/BuyButton", "buy an upgrade"}},
      {"the booster on the map: go and take it",
       [](FakeScreen& s) {
         s.shown.insert("X2TokensBooster");
         s.positions["X2TokensBooster"] = {3.f, 0.f, 3.f};
       },
       {InputActionKind::WalkTo, "X2TokensBooster", "take the booster"}},
      {"standing on it: use it",
       [](FakeScreen& s) { s.pressable.insert("UI/MainScreen/BoosterUsingPanel/UseButton"); },
       {InputActionKind::Tap, "UI/MainScreen/BoosterUsingPanel/UseButton", "use the booster"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen = FakeScreen();
    c.arrange(screen);
    AutoplayBot bot = MakeBot();
    ExpectNext(bot, c.expected);
  }
}

TEST_F(AutoplayBotTest, StaysInAPurchaseAreaWhileThePaymentMovesThenGoesOn) {
  screen.FirstDistrict();
  screen.Counters("300", "0 / 20");
  AutoplayBot bot = MakeBot();
  ExpectNext(bot, {InputActionKind::WalkTo, "District1/Building2/Area", "buy"});
  ExpectNext(bot, {InputActionKind::Wait, "", ""});  // the linger planned with the walk
  screen.character = screen.positions["District1/Building2/Area"] = {0.f, 0.f, 4.f};
  screen.shown.insert("District1/Building2/Area");
  screen.texts["District1/Building2/Area/PurchaseInfo/DollarsText"] = "90/140";
  ExpectNext(bot, {InputActionKind::Wait, "", "pay"});
  screen.texts["District1/Building2/Area/PurchaseInfo/DollarsText"] = "140/140";
  ExpectNext(bot, {InputActionKind::Wait, "", "pay"});
  // Bought: the machine shows, the label stands still; the next cheapest is the other one.
  screen.shown.insert("District1/Building2/SlotMachine");
  ExpectNext(bot, {InputActionKind::WalkTo, "District1/Building1/Area", "buy"});
}

TEST_F(AutoplayBotTest, TakesBreaksWhenAskedAndEndsAtItsGoal) {
  AutoplayBot::Settings settings;
  settings.breaks = true;
  settings.breakEverySeconds = 60;
  settings.breakSeconds = 200;
  settings.until = {UntilCondition::Kind::Minutes, 5};
  AutoplayBot bot = MakeBot(settings);
  ExpectNext(bot, {InputActionKind::Wait, "", "idle"});
  now = 61;
  ExpectNext(bot, {InputActionKind::FocusLost, "", "take a break"});
  const std::optional<InputAction> away = bot.NextAction();
  ASSERT_TRUE(away);
  EXPECT_EQ(away->kind, InputActionKind::Wait);
  EXPECT_DOUBLE_EQ(away->seconds, 200);
  ExpectNext(bot, {InputActionKind::FocusGained, "", ""});
  now = 300;
  bot.NextAction();  // the linger after coming back
  ExpectNext(bot, {InputActionKind::Quit, "", "until"});
  EXPECT_TRUE(bot.Finished());
  EXPECT_FALSE(bot.NextAction());
}

TEST_F(AutoplayBotTest, CountsTownsAndEndsOnReachingTheNext) {
  AutoplayBot bot = MakeBot();  // until town=2
  ExpectNext(bot, {InputActionKind::Wait, "", "idle"});
  EXPECT_EQ(bot.TownsEntered(), 1);
  screen.town.clear();
  ExpectNext(bot, {InputActionKind::Wait, "", "loading"});
  screen.town = "Town2GameScene";
  ExpectNext(bot, {InputActionKind::Quit, "", "until"});
  EXPECT_EQ(bot.TownsEntered(), 2);
}

TEST_F(AutoplayBotTest, LeavesAnAreaThatGivesNoMoreTokens) {
  screen.FirstDistrict();
  screen.texts["UI/MainScreen/TopPanel/CurrencyWallets/Tokens/Text"] = "3 / 20";
  screen.children["District1/Building0/Area/TokensRoot"] = 4;
  screen.character = screen.positions["District1/Building0/Area"];
  AutoplayBot bot = MakeBot();
  ExpectNext(bot, {InputActionKind::Wait, "", "collect"});
  screen.texts["UI/MainScreen/TopPanel/CurrencyWallets/Tokens/Text"] = "5 / 20";
  ExpectNext(bot, {InputActionKind::Wait, "", "collect"});
  // Nothing more comes (the backpack is full though the counter says otherwise): go and spin.
  ExpectNext(bot, {InputActionKind::WalkTo, "District1/Building0/SlotMachine/Area", "go spin"});
}

}  // namespace
}  // namespace Infrastructure::Autoplay
