/*
 * Builds the JSON description of the town's interface: the main screen, the layer its counters are
 * lifted to, and the upgrades and settings popups. Small helpers make one object or one component
 * each, and larger builders fill a child completely, move it into its parent, and finally attach a
 * view component to the root. The views find their parts through full scene paths written as
 * strings, so an object's name and each path that mentions it must change together. Those paths
 * also fix where the caller has to put the results: directly under "UI", or under "UI/Popups" for
 * the two popups.
 */
#include "ui_screens.h"

#include <array>
#include <string>

namespace scene_gen {

namespace {

// One palette for every screen: dark translucent pills over the town, light panels for popups.
constexpr const char* PillColor = "#1d2b53";
constexpr const char* WindowColor = "#ffffff";
constexpr const char* HeaderColor = "#4a6cf7";
constexpr const char* RowColor = "#eaf0fd";
constexpr const char* InkColor = "#2b3a67";
constexpr const char* SoftInkColor = "#6b7aa6";
// The last pair of digits is opacity: 73 in hex is 115 of 255, about 45%. The first six are the
// same dark blue that the booster's progress bar has behind its fill.
constexpr const char* DimColor = "#0b143073";
constexpr const char* White = "#ffffff";
constexpr const char* SpendColor = "#ff6b5a";
constexpr const char* HighlightRed = "#ff3b30";
constexpr const char* GainColor = "#81f010";
constexpr const char* FullColor = "#e84a3f";
constexpr const char* EffectColor = "#1f9d55";

// Canvas units between the HUD and the safe area's edges.
constexpr float HudMargin = 28.f;

// Both parts default to zero, which lets a caller of Element leave the position out and have the
// pivot land exactly on the anchor.
struct V2 {
  float x = 0.f;
  float y = 0.f;
};

// Every anchor, size and position in these screens is written through here, so all of them get the
// same rounding.
Json Pair(V2 v) { return Json::array({Round(v.x), Round(v.y)}); }

// A UI element: anchored at one point of its parent (anchor), its pivot there offset by `position`.
Json Element(const std::string& name, V2 anchor, V2 pivot, V2 size, V2 position = {}) {
  Json object = Object(name);
  // Both anchors receive the same point, so sizeDelta is the element's real size whatever the
  // parent measures. With anchor and pivot both {1, 0.5} and position {-30, 0}, as on the
  // booster's UseButton, the right edge lies 30 inside the parent's right edge.
  AddComponent(object, Json{{"type", "RectTransform"},
                            {"anchorMin", Pair(anchor)},
                            {"anchorMax", Pair(anchor)},
                            {"pivot", Pair(pivot)},
                            {"sizeDelta", Pair(size)},
                            {"anchoredPosition", Pair(position)}});
  return object;
}

// With a null sprite the key is left out altogether and only the colour remains, which is how the
// popups' dim is made. Presses are ignored unless asked for, so anything that carries a Button
// must pass true.
Json Picture(const char* sprite, const char* color = White, bool catchesPresses = false) {
  Json image = {{"type", "Image"}, {"color", color}, {"raycastTarget", catchesPresses}};
  if (sprite != nullptr) image["sprite"] = sprite;
  return image;
}

// The text never takes presses, so a label lying on a button leaves them to the button's own
// picture. Labels that get a Localized component start with an empty text.
Json Label(const std::string& text, float fontSize, const char* color, const char* alignment = "MiddleCenter") {
  return Json{{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"alignment", alignment}, {"color", color}, {"raycastTarget", false}};
}

// Belongs on the same object as a Label. The keys used here start with "^", and that mark is part
// of the key.
Json Localized(const char* key) { return Json{{"type", "LocalizedText"}, {"key", key}}; }

// One flag sets both interactable and blocksRaycasts, so a group that starts clear cannot swallow
// presses meant for what lies under it.
Json Group(float alpha, bool blocksRaycasts) {
  return Json{{"type", "CanvasGroup"}, {"alpha", alpha}, {"interactable", blocksRaycasts}, {"blocksRaycasts", blocksRaycasts}};
}

// Changes the object it is given and returns that same object, not a copy. Call it before the
// object is moved into its parent, because afterwards the local variable no longer holds it.
Json& Inactive(Json& object) {
  object["active"] = false;
  return object;
}

// --- Main screen -------------------------------------------------------------------------------------

constexpr const char* MainScreenPath = "UI/MainScreen";
// Repeats the text of MainScreenPath, since character pointers cannot be joined in a constant.
// Change the two together.
constexpr const char* WalletsPath = "UI/MainScreen/TopPanel/CurrencyWallets";

// Fills only what all cues share. The caller adds the fields of its kind: amplitude and duration
// for a punch, fade, hold and offset for a fade, color and duration for a flash.
Json Cue(const char* kind, const char* trigger, const std::string& target) {
  return Json{{"kind", kind}, {"trigger", trigger}, {"target", Reference(target)}};
}

Json TokenWallet() {
  const std::string path = std::string(WalletsPath) + "/TokenWallet";
  // The pill starts 20 from the row's left edge because its icon sticks out: 120 wide and centred
  // at 40, it spans -20 to 100 inside the pill. Its left edge therefore meets the row's edge, and
  // the number begins at 100, where the icon ends.
  Json wallet = Element("TokenWallet", {0.f, 0.5f}, {0.f, 0.5f}, {340.f, 110.f}, {20.f, 0.f});
  AddComponent(wallet, Picture("panel", PillColor));
  Json icon = Element("TokenIcon", {0.f, 0.5f}, {0.5f, 0.5f}, {120.f, 120.f}, {40.f, 0.f});
  AddComponent(icon, Picture("token"));
  AddChild(wallet, std::move(icon));
  Json text = Element("TokenWalletText", {0.f, 0.5f}, {0.f, 0.5f}, {230.f, 100.f}, {100.f, 0.f});
  AddComponent(text, Label("0 / 0", 56.f, White));
  AddChild(wallet, std::move(text));
  // The spend label drops out below the pill and fades.
  Json spent = Element("ChangedByTokensText", {0.f, 0.f}, {0.5f, 1.f}, {220.f, 70.f}, {215.f, -5.f});
  // The label is centred at 215, the middle of the number's box above it (100 + 230 / 2), so "-1"
  // appears right under the number it changes. Its group starts clear, and only the drop cue below
  // is set to show it.
  AddComponent(spent, Label("-1", 52.f, SpendColor));
  AddComponent(spent, Group(0.f, false));
  AddChild(wallet, std::move(spent));

  // The trigger names tie this list to the cues below. SubtractTokens plays the punch and the
  // dropping label, HighlightInRed plays the flash and the shake; a name changed in one place only
  // would leave its cues without a trigger.
  AddComponent(wallet, Json{{"type", "Animator"},
                            {"parameters", Json::array({Json{{"name", "SubtractTokens"}, {"type", "Trigger"}},
                                                        Json{{"name", "HighlightInRed"}, {"type", "Trigger"}}})}});
  Json punch = Cue("ScalePunch", "SubtractTokens", path);
  punch["amplitude"] = 0.12f;
  punch["duration"] = 0.25f;
  Json drop = Cue("FadeInOut", "SubtractTokens", path + "/ChangedByTokensText");
  drop["fade"] = 0.12f;
  drop["hold"] = 0.45f;
  // Negative y moves the label down, away from the pill it hangs under.
  drop["offset"] = Vec({0.f, -60.f, 0.f});
  // The flash colours the number alone, while the shake below scales the whole wallet with its
  // icon.
  Json flash = Cue("ColorFlash", "HighlightInRed", path + "/TokenWalletText");
  flash["color"] = HighlightRed;
  flash["duration"] = 0.45f;
  Json shake = Cue("ScalePunch", "HighlightInRed", path);
  shake["amplitude"] = 0.18f;
  shake["duration"] = 0.3f;
  AddComponent(wallet, Json{{"type", "UiCueAnimator"}, {"cues", Json::array({punch, drop, flash, shake})}});
  return wallet;
}

Json DollarWallet() {
  // The token pill ends at 20 + 340 = 360. This one starts at 400, and its icon sticks out by 20
  // to 380, which keeps 20 clear between the two counters.
  Json wallet = Element("DollarWallet", {0.f, 0.5f}, {0.f, 0.5f}, {400.f, 110.f}, {400.f, 0.f});
  AddComponent(wallet, Picture("panel", PillColor));
  Json text = Element("DollarWalletText", {0.f, 0.5f}, {0.f, 0.5f}, {290.f, 100.f}, {100.f, 0.f});
  AddComponent(text, Label("0", 56.f, White));
  AddChild(wallet, std::move(text));
  // The icon is also the button that adds test dollars.
  Json icon = Element("DollarsIcon", {0.f, 0.5f}, {0.5f, 0.5f}, {120.f, 120.f}, {40.f, 0.f});
  AddComponent(icon, Picture("dollar", White, true));
  AddComponent(icon, Json{{"type", "Button"}});
  AddChild(wallet, std::move(icon));
  // The flying "+N": placed and shown by the screen when dollars arrive.
  // Large and outlined: it starts over the slot machine's glow and has under a second to be read.
  Json gained = Element("ChangedByDollars", {0.5f, 0.5f}, {0.5f, 0.5f}, {560.f, 140.f});
  // The label is hidden twice, by a zero alpha and by being inactive, so showing it takes both
  // steps. The group sits on the parent of the text, and the main screen's view refers to the two
  // separately.
  AddComponent(gained, Group(0.f, false));
  Inactive(gained);
  Json gainedText = Stretched("ChangedByDollarsText");
  Json gainedLabel = Label("+0", 104.f, GainColor);
  gainedLabel["outline"] = 6.f;
  AddComponent(gainedText, std::move(gainedLabel));
  AddChild(gained, std::move(gainedText));
  // Added last, so it draws over the icon and the number.
  AddChild(wallet, std::move(gained));
  return wallet;
}

Json RoundButton(const char* name, const char* sprite, V2 position) {
  // Anchor and pivot are both the top right corner, so a position of zero puts the button into the
  // corner and a negative y moves it down. The map button at -150 leaves 20 under the 130-high
  // settings button.
  Json button = Element(name, {1.f, 1.f}, {1.f, 1.f}, {130.f, 130.f}, position);
  AddComponent(button, Picture(sprite, White, true));
  AddComponent(button, Json{{"type", "Button"}});
  return button;
}

Json FullText() {
  const std::string path = std::string(MainScreenPath) + "/FullText";
  Json full = Element("FullText", {0.5f, 0.5f}, {0.5f, 0.5f}, {560.f, 130.f}, {0.f, 420.f});
  AddComponent(full, Picture("panel", FullColor));
  // The group is on the root, so it hides the panel and its label together until the cue runs.
  AddComponent(full, Group(0.f, false));
  Json label = Stretched("Label");
  AddComponent(label, Label("", 68.f, White));
  AddComponent(label, Localized("^BagFull"));
  AddChild(full, std::move(label));
  // One trigger plays both cues below on this same object: it fades while rising by 40 and pops in
  // scale.
  AddComponent(full, Json{{"type", "Animator"}, {"parameters", Json::array({Json{{"name", "Show"}, {"type", "Trigger"}}})}});
  Json fade = Cue("FadeInOut", "Show", path);
  fade["fade"] = 0.15f;
  fade["hold"] = 0.8f;
  fade["offset"] = Vec({0.f, 40.f, 0.f});
  Json pop = Cue("ScalePunch", "Show", path);
  pop["amplitude"] = 0.25f;
  pop["duration"] = 0.3f;
  AddComponent(full, Json{{"type", "UiCueAnimator"}, {"cues", Json::array({fade, pop})}});
  return full;
}

Json BoosterUsingPanel() {
  Json panel = Element("BoosterUsingPanel", {0.5f, 0.f}, {0.5f, 0.f}, {600.f, 220.f}, {0.f, 330.f});
  Inactive(panel);
  // The panel itself catches presses, so a finger that misses the button by a little does not
  // reach the town behind it.
  AddComponent(panel, Picture("panel", WindowColor, true));
  Json icon = Element("Icon", {0.f, 0.5f}, {0.5f, 0.5f}, {160.f, 160.f}, {120.f, 0.f});
  AddComponent(icon, Picture("x2_badge"));
  AddChild(panel, std::move(icon));
  // The button is 330 wide and ends 30 before the right edge, so it spans 240 to 570 of the
  // panel's 600. The icon spans 40 to 200, which leaves 40 between them.
  Json use = Element("UseButton", {1.f, 0.5f}, {1.f, 0.5f}, {330.f, 130.f}, {-30.f, 0.f});
  AddComponent(use, Picture("button_green", White, true));
  AddComponent(use, Json{{"type", "Button"}});
  Json label = Stretched("Label");
  AddComponent(label, Label("", 56.f, White));
  AddComponent(label, Localized("^UseBooster"));
  AddChild(use, std::move(label));
  AddChild(panel, std::move(use));
  AddComponent(panel, Json{{"type", "BoosterUsingPanelView"},
                           {"useButton", Reference(std::string(MainScreenPath) + "/BoosterUsingPanel/UseButton")}});
  return panel;
}

// Active in the scene so it measures its bar when the town loads; the presenter hides it at once while no
// booster runs.
Json BoosterBadge() {
  const std::string path = std::string(MainScreenPath) + "/X2TokensBoosterBadge";
  // Sits 30 under the counters, whose row covers 10 to 140 below the top edge of the same parent.
  Json badge = Element("X2TokensBoosterBadge", {0.f, 1.f}, {0.f, 1.f}, {320.f, 130.f}, {0.f, -170.f});
  AddComponent(badge, Picture("badge", PillColor));
  Json icon = Element("Icon", {0.f, 0.5f}, {0.5f, 0.5f}, {110.f, 110.f}, {62.f, 0.f});
  AddComponent(icon, Picture("x2_badge"));
  AddChild(badge, std::move(icon));
  Json timer = Element("TimerText", {0.f, 0.5f}, {0.f, 0.5f}, {170.f, 60.f}, {130.f, 20.f});
  AddComponent(timer, Label("1:00", 46.f, White, "MiddleLeft"));
  AddChild(badge, std::move(timer));
  Json bar = Element("ProgressBar", {0.f, 0.5f}, {0.f, 0.5f}, {160.f, 26.f}, {130.f, -30.f});
  AddComponent(bar, Picture("progress_bar", "#0b1430"));
  // Starts exactly as wide as the bar. The pivot at the left end keeps that end in place when the
  // width changes, so the fill shortens from the right.
  Json fill = Element("ProgressBarFill", {0.f, 0.5f}, {0.f, 0.5f}, {160.f, 26.f});
  AddComponent(fill, Picture("progress_fill", "#ffd23f"));
  AddChild(bar, std::move(fill));
  AddChild(badge, std::move(bar));
  AddComponent(badge, Json{{"type", "BadgeView"},
                           {"timerText", Reference(path + "/TimerText")},
                           {"progressBarFill", Reference(path + "/ProgressBar/ProgressBarFill")}});
  return badge;
}

// Under the counters: a dark pill with the line that welcomes a returning player. Clear until shown, and
// never in the way of a press.
Json WelcomeBackToast() {
  const std::string path = std::string(MainScreenPath) + "/WelcomeBackToast";
  // Starts 330 below the top, 30 under the booster's badge, which covers 170 to 300, so both can
  // be on screen together.
  Json toast = Element("WelcomeBackToast", {0.5f, 1.f}, {0.5f, 1.f}, {980.f, 200.f}, {0.f, -330.f});
  AddComponent(toast, Group(0.f, false));
  AddComponent(toast, Picture("panel", PillColor));
  Json icon = Element("Icon", {0.f, 0.5f}, {0.5f, 0.5f}, {120.f, 120.f}, {90.f, 0.f});
  AddComponent(icon, Picture("token"));
  AddChild(toast, std::move(icon));
  // The icon covers 30 to 150, so the text starts 15 after it at 165 and ends at 955 of the pill's
  // 980.
  Json text = Element("Text", {0.f, 0.5f}, {0.f, 0.5f}, {790.f, 180.f}, {165.f, 0.f});
  AddComponent(text, Label("", 42.f, White, "MiddleLeft"));
  AddChild(toast, std::move(text));
  AddComponent(toast, Json{{"type", "WelcomeBackToastView"}, {"group", Reference(path)}, {"text", Reference(path + "/Text")}});
  return toast;
}

// Near the bottom: a hand sliding side to side over "drag to walk", for a new game until the first drag.
Json DragHint() {
  const std::string path = std::string(MainScreenPath) + "/DragHint";
  Json hint = Element("DragHint", {0.5f, 0.f}, {0.5f, 0.f}, {760.f, 330.f}, {0.f, 420.f});
  AddComponent(hint, Group(0.f, false));
  // The pill, the words and the hand are all direct children of the hint, so the group on the hint
  // fades them as one.
  Json label = Element("Label", {0.5f, 0.f}, {0.5f, 0.f}, {700.f, 110.f}, {0.f, 0.f});
  AddComponent(label, Picture("panel", PillColor));
  AddChild(hint, std::move(label));
  Json text = Element("Text", {0.5f, 0.f}, {0.5f, 0.f}, {680.f, 100.f}, {0.f, 5.f});
  Json caption = Label("", 58.f, White);
  caption["outline"] = 3.f;
  AddComponent(text, std::move(caption));
  AddComponent(text, Localized("^DragToWalk"));
  AddChild(hint, std::move(text));
  // The hand starts at 125, which is 15 above the 110-high pill, and ends at 315 within the hint's
  // 330. The view gets its own reference to the hand, apart from the group.
  Json hand = Element("Hand", {0.5f, 0.f}, {0.5f, 0.f}, {190.f, 190.f}, {0.f, 125.f});
  AddComponent(hand, Picture("hand"));
  AddChild(hint, std::move(hand));
  AddComponent(hint, Json{{"type", "DragHintView"}, {"group", Reference(path)}, {"hand", Reference(path + "/Hand")}});
  return hint;
}

// --- Popups ------------------------------------------------------------------------------------------

// The frame every popup shares: a dim over the town that lets presses through, and a window with a
// header and a round close button. Returns the popup; `window` is where its rows go.
Json PopupFrame(const char* name, const char* titleKey, V2 windowSize) {
  Json popup = Stretched(name);
  // The group must let presses in, or the buttons of the window would be dead. The dim stays open
  // to the town only because its own picture does not catch presses.
  AddComponent(popup, Group(1.f, true));
  Json dim = Stretched("Background");
  AddComponent(dim, Picture(nullptr, DimColor));
  // The dim must be added first and the window second: it draws behind the window, and WindowOf
  // finds the window by its place in this list.
  AddChild(popup, std::move(dim));
  Json window = Element("Window", {0.5f, 0.5f}, {0.5f, 0.5f}, windowSize, {0.f, -40.f});
  AddComponent(window, Picture("panel", WindowColor, true));
  Json header = Element("Header", {0.5f, 1.f}, {0.5f, 1.f}, {windowSize.x, 150.f});
  AddComponent(header, Picture("panel", HeaderColor));
  Json title = Stretched("Title");
  AddComponent(title, Label("", 76.f, White));
  AddComponent(title, Localized(titleKey));
  AddChild(header, std::move(title));
  AddChild(window, std::move(header));
  // The button's centre lies 30 in from the window's top right corner. Being 120 wide, it sticks
  // out by 30 on both sides, and since it is added after the header it draws over it.
  Json close = Element("CloseButton", {1.f, 1.f}, {0.5f, 0.5f}, {120.f, 120.f}, {-30.f, -30.f});
  AddComponent(close, Picture("close", White, true));
  AddComponent(close, Json{{"type", "Button"}});
  AddChild(window, std::move(close));
  AddChild(popup, std::move(window));
  return popup;
}

// Index 1 is the window because PopupFrame adds the dim before it; another child put in front
// would send the rows into the wrong object. The result points into `popup`, so use it at once and
// do not keep it while the popup's own children change.
Json& WindowOf(Json& popup) { return popup["children"][1]; }

// Goes on the popup's root but refers to the window, so the dim is not part of the transform it
// names.
Json ScreenPresenter(const std::string& popupPath) {
  return Json{{"type", "ScreenPresenter"}, {"popupTransform", Reference(popupPath + "/Window")}};
}

constexpr float RowTop = 180.f;  // below the header
// A row is 230 high, so this leaves 25 between rows.
constexpr float UpgradeRowPitch = 255.f;

// `name` is used both as the object's name and as a step in the paths of its parts, and
// UpgradesPopupUi spells the same names again. The pointers are kept as they are, so they must
// point to string literals or other text that outlives the table.
struct UpgradeRow {
  const char* name;
  const char* icon;
  const char* titleKey;
};

// The order here is the order on screen, from the top. The window grows with the size of the
// table, but a new row also needs a field of its own in the view at the end of UpgradesPopupUi.
constexpr std::array<UpgradeRow, 4> UpgradeRows = {{
    {"MoveSpeedPanel", "upgrade_speed", "^MoveSpeedUpgrade"},
    {"CollectSpeedPanel", "upgrade_collect", "^CollectSpeedUpgrade"},
    {"CapacityPanel", "upgrade_capacity", "^CapacityUpgrade"},
    {"DistrictIncomePanel", "upgrade_income", "^DistrictIncomeUpgrade"},
}};

Json UpgradePanel(const std::string& windowPath, const UpgradeRow& row, int index) {
  const std::string path = windowPath + "/" + row.name;
  // Rows hang from the window's top: index 0 lies 180 below it, index 1 lies 435 below it and
  // index 3 lies 945 below it.
  Json panel = Element(row.name, {0.5f, 1.f}, {0.5f, 1.f}, {860.f, 230.f}, {0.f, -RowTop - UpgradeRowPitch * static_cast<float>(index)});
  AddComponent(panel, Picture("panel", RowColor));
  Json icon = Element("Icon", {0.f, 0.5f}, {0.5f, 0.5f}, {170.f, 170.f}, {110.f, 0.f});
  AddComponent(icon, Picture(row.icon));
  AddChild(panel, std::move(icon));
  Json name = Element("Name", {0.f, 0.5f}, {0.f, 0.5f}, {330.f, 70.f}, {215.f, 50.f});
  AddComponent(name, Label("", 50.f, InkColor, "MiddleLeft"));
  AddComponent(name, Localized(row.titleKey));
  AddChild(panel, std::move(name));
  // What the next level gives, beside the price: the value now and after it.
  Json effect = Element("EffectText", {0.f, 0.5f}, {0.f, 0.5f}, {330.f, 60.f}, {215.f, -8.f});
  AddComponent(effect, Label("", 42.f, EffectColor, "MiddleLeft"));
  AddChild(panel, std::move(effect));
  Json level = Element("LevelText", {0.f, 0.5f}, {0.f, 0.5f}, {330.f, 50.f}, {215.f, -62.f});
  AddComponent(level, Label("", 38.f, SoftInkColor, "MiddleLeft"));
  AddChild(panel, std::move(level));
  // The button covers 545 to 835 of the row's 860. The three lines of text start at 215 and are
  // 330 wide, so they end exactly where it begins; widening either makes them overlap.
  Json button = Element("UpgradeButton", {1.f, 0.5f}, {1.f, 0.5f}, {290.f, 130.f}, {-25.f, 0.f});
  AddComponent(button, Picture("button_green", White, true));
  AddComponent(button, Json{{"type", "Button"}});
  Json costIcon = Element("CostIcon", {0.f, 0.5f}, {0.5f, 0.5f}, {72.f, 72.f}, {58.f, 0.f});
  AddComponent(costIcon, Picture("dollar"));
  AddChild(button, std::move(costIcon));
  Json cost = Element("CostText", {0.f, 0.5f}, {0.f, 0.5f}, {190.f, 100.f}, {95.f, 0.f});
  AddComponent(cost, Label("0", 50.f, White));
  AddChild(button, std::move(cost));
  AddChild(panel, std::move(button));
  // Has the same anchor, size and position as the upgrade button, so it takes the button's place
  // exactly. It starts inactive, which leaves the button showing until the view changes that.
  Json completed = Element("CompletedPanel", {1.f, 0.5f}, {1.f, 0.5f}, {290.f, 130.f}, {-25.f, 0.f});
  Inactive(completed);
  AddComponent(completed, Picture("button_grey"));
  Json max = Stretched("Label");
  AddComponent(max, Label("", 50.f, White));
  AddComponent(max, Localized("^Max"));
  AddChild(completed, std::move(max));
  AddChild(panel, std::move(completed));
  AddComponent(panel, Json{{"type", "UpgradePanelView"},
                           {"upgradeButton", Reference(path + "/UpgradeButton")},
                           {"upgradeCostText", Reference(path + "/UpgradeButton/CostText")},
                           {"levelText", Reference(path + "/LevelText")},
                           {"completedPanel", Reference(path + "/CompletedPanel")},
                           {"effectText", Reference(path + "/EffectText")}});
  return panel;
}

Json SettingsPanel(const std::string& windowPath, const char* name, const char* titleKey, float y) {
  const std::string path = windowPath + "/" + name;
  // `y` is measured down from the window's top and must be negative to bring the row inside.
  // Across the 800 width, the name covers 40 to 340, the status 350 to 510 and the button 530 to
  // 770.
  Json panel = Element(name, {0.5f, 1.f}, {0.5f, 1.f}, {800.f, 200.f}, {0.f, y});
  AddComponent(panel, Picture("panel", RowColor));
  Json title = Element("Name", {0.f, 0.5f}, {0.f, 0.5f}, {300.f, 100.f}, {40.f, 0.f});
  AddComponent(title, Label("", 56.f, InkColor, "MiddleLeft"));
  AddComponent(title, Localized(titleKey));
  AddChild(panel, std::move(title));
  Json status = Element("StatusText", {0.f, 0.5f}, {0.f, 0.5f}, {160.f, 90.f}, {350.f, 0.f});
  AddComponent(status, Label("", 50.f, InkColor));
  AddChild(panel, std::move(status));
  Json button = Element("Button", {1.f, 0.5f}, {1.f, 0.5f}, {240.f, 115.f}, {-30.f, 0.f});
  AddComponent(button, Picture("switch_on", White, true));
  AddComponent(button, Json{{"type", "Button"}});
  // Ink, not white: readable on the on and the off background alike. The pictures keep their knob small
  // and at the end, clear of the centred label.
  Json label = Stretched("ButtonText");
  AddComponent(label, Label("", 44.f, InkColor));
  AddChild(button, std::move(label));
  AddChild(panel, std::move(button));
  // The two backgrounds are given as sprite names, not as references to objects. The button's
  // picture starts as "switch_on", and both names must exist as sprites for the view to swap
  // between them.
  AddComponent(panel, Json{{"type", "SettingsPanelView"},
                           {"statusText", Reference(path + "/StatusText")},
                           {"button", Reference(path + "/Button")},
                           {"buttonText", Reference(path + "/Button/ButtonText")},
                           {"onButtonBg", "switch_on"},
                           {"offButtonBg", "switch_off"}});
  return panel;
}

}  // namespace

// The anchors lie on the parent's opposite corners and sizeDelta is zero, so the object takes the
// parent's size and follows it. It is defined outside the unnamed namespace because the header
// offers it to other files; the builders above reach it through that declaration.
Json Stretched(const std::string& name) {
  Json object = Object(name);
  AddComponent(object, Json{{"type", "RectTransform"},
                            {"anchorMin", Pair({0.f, 0.f})},
                            {"anchorMax", Pair({1.f, 1.f})},
                            {"sizeDelta", Pair({0.f, 0.f})},
                            {"anchoredPosition", Pair({0.f, 0.f})}});
  return object;
}

Json MainScreenUi() {
  Json main = Stretched("MainScreen");
  // Clear of the notch and the home bar the platform reports, and of the screen's border.
  AddComponent(main, Json{{"type", "SafeArea"}, {"margin", HudMargin}});
  // Across the top of the safe area: the counters at its left, the buttons at its right, on any width.
  Json top = Object("TopPanel");
  // The anchors span the parent's whole top edge, so a zero width in sizeDelta means "as wide as
  // the parent", while 200 is a real height.
  AddComponent(top, Json{{"type", "RectTransform"},
                         {"anchorMin", Pair({0.f, 1.f})},
                         {"anchorMax", Pair({1.f, 1.f})},
                         {"pivot", Pair({0.5f, 1.f})},
                         {"sizeDelta", Pair({0.f, 200.f})},
                         {"anchoredPosition", Pair({0.f, 0.f})}});
  // The counters sit at one point of the top panel, so they keep their size when lifted to the upper
  // layer and back.
  Json wallets = Element("CurrencyWallets", {0.f, 1.f}, {0.f, 1.f}, {780.f, 130.f}, {0.f, -10.f});
  AddChild(wallets, TokenWallet());
  AddChild(wallets, DollarWallet());
  AddChild(top, std::move(wallets));
  AddChild(top, RoundButton("SettingsButton", "gear", {0.f, 0.f}));
  AddChild(top, RoundButton("MapButton", "map", {0.f, -150.f}));
  AddChild(main, std::move(top));
  AddChild(main, FullText());
  AddChild(main, BoosterUsingPanel());
  AddChild(main, BoosterBadge());
  // The toast and the drag hint carry views of their own and are therefore not among the
  // references of MainScreenView below.
  AddChild(main, WelcomeBackToast());
  AddChild(main, DragHint());

  const std::string wallets_ = WalletsPath;
  const std::string mainPath = MainScreenPath;
  // Each path repeats the names given in the builders above, and the compiler checks none of them.
  // The upper layer root is the one target outside the main screen: it has to be placed directly
  // under "UI" for its path to hold. The animator fields name the objects that carry the Animator
  // components.
  AddComponent(main, Json{{"type", "MainScreenView"},
                          {"tokenWalletText", Reference(wallets_ + "/TokenWallet/TokenWalletText")},
                          {"changedByTokensText", Reference(wallets_ + "/TokenWallet/ChangedByTokensText")},
                          {"tokensAnimator", Reference(wallets_ + "/TokenWallet")},
                          {"dollarWalletText", Reference(wallets_ + "/DollarWallet/DollarWalletText")},
                          {"dollarsIconTransform", Reference(wallets_ + "/DollarWallet/DollarsIcon")},
                          {"changedByDollarsCanvasGroup", Reference(wallets_ + "/DollarWallet/ChangedByDollars")},
                          {"changedByDollarsText", Reference(wallets_ + "/DollarWallet/ChangedByDollars/ChangedByDollarsText")},
                          {"currencyWallets", Reference(wallets_)},
                          {"topPanel", Reference(mainPath + "/TopPanel")},
                          {"currencyWalletsUpperLayerRootTransform", Reference("UI/CurrencyWalletsUpperLayerRoot")},
                          {"settingsButton", Reference(mainPath + "/TopPanel/SettingsButton")},
                          {"mapButton", Reference(mainPath + "/TopPanel/MapButton")},
                          {"fullTextAnimator", Reference(mainPath + "/FullText")},
                          {"boosterUsingPanelView", Reference(mainPath + "/BoosterUsingPanel")},
                          {"x2TokensBoosterBadge", Reference(mainPath + "/X2TokensBoosterBadge")}});
  return main;
}

// Over the same safe area as the main screen, so the counters lifted here stay where they were.
Json CurrencyWalletsUpperLayerRootUi() {
  Json root = Stretched("CurrencyWalletsUpperLayerRoot");
  AddComponent(root, Json{{"type", "SafeArea"}, {"margin", HudMargin}});
  return root;
}

Json UpgradesPopupUi() {
  const std::string path = "UI/Popups/UpgradesPopup";
  // With four rows this is 180 + 255 * 4 + 15 = 1215. The last row ends at 180 + 255 * 3 + 230 =
  // 1175, so 40 stay free under it.
  const float windowHeight = RowTop + UpgradeRowPitch * static_cast<float>(UpgradeRows.size()) + 15.f;
  Json popup = PopupFrame("UpgradesPopup", "^Upgrades", {940.f, windowHeight});
  for (std::size_t i = 0; i < UpgradeRows.size(); ++i) {
    AddChild(WindowOf(popup), UpgradePanel(path + "/Window", UpgradeRows[i], static_cast<int>(i)));
  }
  AddComponent(popup, ScreenPresenter(path));
  // The panel names here must match the names in UpgradeRows. The loop creates the panels from
  // that table, but these references are spelled out by hand.
  AddComponent(popup, Json{{"type", "UpgradesPopupView"},
                           {"closeButton", Reference(path + "/Window/CloseButton")},
                           {"moveSpeedUpgradePanel", Reference(path + "/Window/MoveSpeedPanel")},
                           {"collectSpeedUpgradePanel", Reference(path + "/Window/CollectSpeedPanel")},
                           {"capacityUpgradePanel", Reference(path + "/Window/CapacityPanel")},
                           {"districtIncomeUpgradePanel", Reference(path + "/Window/DistrictIncomePanel")}});
  return popup;
}

Json SettingsPopupUi() {
  const std::string path = "UI/Popups/SettingsPopup";
  // The rows start 190 and 420 below the window's top and are 200 high, so there are 30 between
  // them and the second ends at 620, with 50 left under it.
  Json popup = PopupFrame("SettingsPopup", "^Settings", {880.f, 670.f});
  AddChild(WindowOf(popup), SettingsPanel(path + "/Window", "SoundsPanel", "^Sounds", -RowTop - 10.f));
  AddChild(WindowOf(popup), SettingsPanel(path + "/Window", "VibrationsPanel", "^Vibrations", -RowTop - 240.f));
  AddComponent(popup, ScreenPresenter(path));
  AddComponent(popup, Json{{"type", "SettingsPopupView"},
                           {"closeButton", Reference(path + "/Window/CloseButton")},
                           {"soundPanelView", Reference(path + "/Window/SoundsPanel")},
                           {"vibrationPanelView", Reference(path + "/Window/VibrationsPanel")}});
  return popup;
}

// Adds to an object the caller has already made and writes only a size, so anchors and position
// are left for whoever places the dollar.
void AddFloatingDollarPicture(Json& floatingDollar) {
  AddComponent(floatingDollar, Json{{"type", "RectTransform"}, {"sizeDelta", Pair({90.f, 90.f})}});
  AddComponent(floatingDollar, Picture("dollar"));
}

}  // namespace scene_gen
