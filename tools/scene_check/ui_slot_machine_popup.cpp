/*
 * Builds the JSON description of the slot machine popup: a dim over the town and a window with the
 * sign, three reels, the price row, the handle and spin button, and the effects of a win. Most
 * parts are placed by their centre, measured from the centre of their parent, and a child added
 * later draws over an earlier one. SlotMachinePopup puts the pieces together and finally attaches
 * a view that refers to them by scene path, so names in the builders and paths in the views must
 * agree. The popup has to be placed under "UI/Popups" for these paths to hold.
 */
#include "ui_slot_machine_popup.h"

#include <array>
#include <string>
#include <utility>

namespace scene_gen {

namespace {

constexpr const char* PopupPath = "UI/Popups/SlotMachinePopup";
// Built at run time when the program starts, unlike the constants around it. SlotMachinePopup must
// therefore not be called while another file's globals are still being set up.
const std::string WindowPath = std::string(PopupPath) + "/Window";

// Reels: rows of 240 behind a 360-high window, so the settled symbol shows whole with a quarter of each
// neighbour above and below, as on a real machine.
constexpr float RowHeight = 240.f;
constexpr float ReelWidth = 230.f;
constexpr float ReelWindowHeight = 360.f;
// The position in this list is the symbol's number: it picks the sprite below and the row on the
// strip. Keep both lists in the same order. Reel counts to a plain 4 and names 3 and 0 for the
// repeated rows, so another length means changes there too.
constexpr std::array<const char*, 4> Symbols = {"Cherry", "Banana", "Coconut", "GoldenMonkey"};
constexpr std::array<const char*, 4> SymbolSprites = {"reel_cherry", "reel_banana", "reel_coconut", "reel_golden_monkey"};

Json Array2(float x, float y) { return Json::array({Round(x), Round(y)}); }
// Colours here are four numbers from 0 to 1, with the last one as opacity.
Json Color4(float r, float g, float b, float a = 1.f) { return Json::array({Round(r), Round(g), Round(b), Round(a)}); }

// A UI object: anchored at its parent's centre, `size` big, its centre at `position` from the parent's.
Json Node(const std::string& name, float width, float height, float x = 0.f, float y = 0.f) {
  Json object = Object(name);
  // Writes neither anchors nor pivot, so the centre placing depends on the defaults of a
  // RectTransform.
  AddComponent(object, Json{{"type", "RectTransform"}, {"sizeDelta", Array2(width, height)}, {"anchoredPosition", Array2(x, y)}});
  return object;
}

// Private to this file through the unnamed namespace, so it does not collide with the function of
// the same name in ui_screens.cpp. Declaring that one here as well would make the calls below
// ambiguous.
Json Stretched(const std::string& name) {
  Json object = Object(name);
  AddComponent(object, Json{{"type", "RectTransform"},
                            {"anchorMin", Array2(0.f, 0.f)},
                            {"anchorMax", Array2(1.f, 1.f)},
                            {"sizeDelta", Array2(0.f, 0.f)}});
  return object;
}

Json Picture(const char* sprite, Json color = Color4(1.f, 1.f, 1.f), bool raycastTarget = false) {
  Json image = {{"type", "Image"}, {"color", std::move(color)}, {"raycastTarget", raycastTarget}};
  if (sprite != nullptr) image["sprite"] = sprite;
  return image;
}

Json Label(const std::string& text, float fontSize, Json color = Color4(1.f, 1.f, 1.f)) {
  return Json{{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"color", std::move(color)}, {"raycastTarget", false}};
}

// The symbol's picture alone: the strip's repeated rows at its ends, which only have to look the same.
Json SymbolPicture(const std::string& name, int symbol, float y) {
  // Has no glow, no SlotRowView and no place in the reel's list of rows, so the view cannot pick
  // it as a result. `symbol` must be 0 to 3, as it indexes the sprites unchecked.
  Json row = Node(name, ReelWidth, RowHeight, 0.f, y);
  Json icon = Node("Icon", 190.f, 190.f);
  AddComponent(icon, Picture(SymbolSprites[static_cast<std::size_t>(symbol)]));
  AddChild(row, std::move(icon));
  return row;
}

// One reel: its window, the strip and the four rows; the strip repeats the last row above the first
// and the first below the last, so the jump from the lowest position to the highest is not seen.
Json Reel(int index, float x) {
  const std::string name = "Reel" + std::to_string(index);
  const std::string path = WindowPath + "/ReelsPanel/" + name;
  Json reel = Node(name, ReelWidth, ReelWindowHeight, x, 0.f);
  AddComponent(reel, Picture("reel_window", Color4(1.f, 1.f, 1.f)));
  // Clips the strip to the reel's window; without it all six pictures, 1440 high together, would
  // show over the rest of the popup.
  AddComponent(reel, Json{{"type", "RectMask"}});
  Json strip = Node("Strip", ReelWidth, RowHeight);
  // With Row0 settled in the middle, the window reaches 180 up and the row itself only 120, so the
  // last 60 show the lower quarter of this picture. It repeats symbol 3, the one that comes before
  // symbol 0 in the cycle.
  AddChild(strip, SymbolPicture("WrapAbove", 3, RowHeight));
  Json rows = Json::array();
  for (int symbol = 0; symbol < 4; ++symbol) {
    const std::string rowName = "Row" + std::to_string(symbol);
    Json row = Node(rowName, ReelWidth, RowHeight, 0.f, -RowHeight * static_cast<float>(symbol));
    // Added before the icon so that it shines from behind it, and a little larger so that its rim
    // is seen. It starts with zero opacity.
    Json glow = Node("Glow", 236.f, 236.f);
    AddComponent(glow, Picture("glow", Color4(1.f, 0.86f, 0.3f, 0.f)));
    AddChild(row, std::move(glow));
    Json icon = Node("Icon", 190.f, 190.f);
    AddComponent(icon, Picture(SymbolSprites[static_cast<std::size_t>(symbol)]));
    AddChild(row, std::move(icon));
    const std::string rowPath = path + "/Strip/" + rowName;
    AddComponent(row, Json{{"type", "SlotRowView"},
                           {"slotType", Symbols[static_cast<std::size_t>(symbol)]},
                           {"icon", Reference(rowPath + "/Icon")},
                           {"glow", Reference(rowPath + "/Glow")},
                           {"bigWinGlowColor", Color4(1.f, 0.84f, 0.25f)},
                           {"bigWinIconColor", Color4(1.f, 0.96f, 0.72f)},
                           {"jackpotGlowColor", Color4(1.f, 0.36f, 0.86f)},
                           {"jackpotIconColor", Color4(1.f, 0.85f, 1.f)}});
    AddChild(strip, std::move(row));
    // The references are in the order of the symbols, so a row's place in the list also gives its
    // place on the strip: row 2 lies at -480.
    rows.push_back(Reference(rowPath));
  }
  // The rows lie at 0, -240, -480 and -720, so this one at -960 gives Row3 a neighbour below.
  AddChild(strip, SymbolPicture("WrapBelow", 0, -RowHeight * 4.f));
  AddChild(reel, std::move(strip));
  AddComponent(reel, Json{{"type", "SlotView"}, {"layoutGroup", Reference(path + "/Strip")}, {"rows", std::move(rows)}});
  return reel;
}

Json Marquee() {
  Json marquee = Node("Marquee", 780.f, 170.f, 0.f, 560.f);
  AddComponent(marquee, Picture("panel", Color4(0.98f, 0.74f, 0.18f)));
  Json inner = Node("Inner", 740.f, 130.f);
  AddComponent(inner, Picture("panel", Color4(0.55f, 0.16f, 0.42f)));
  AddChild(marquee, std::move(inner));
  // Bulbs along the sign, in two warm colours.
  for (int bulb = 0; bulb < 8; ++bulb) {
    // Eight bulbs, 90 apart, run from -315 to 315 and so lie evenly about the sign's centre.
    const float x = -315.f + 90.f * static_cast<float>(bulb);
    for (int side = 0; side < 2; ++side) {
      Json light = Node("Bulb" + std::to_string(bulb) + (side == 0 ? "Top" : "Bottom"), 34.f, 34.f, x, side == 0 ? 64.f : -64.f);
      // Adding `side` shifts the pattern by one between the two edges: bulb 0 is pale at the top
      // and orange at the bottom, bulb 1 the other way round.
      AddComponent(light, Picture("glow", (bulb + side) % 2 == 0 ? Color4(1.f, 0.95f, 0.6f) : Color4(1.f, 0.55f, 0.35f)));
      AddChild(marquee, std::move(light));
    }
  }
  Json monkey = Node("Emblem", 120.f, 120.f, 0.f, 0.f);
  AddComponent(monkey, Picture("reel_golden_monkey"));
  AddChild(marquee, std::move(monkey));
  for (int side = 0; side < 2; ++side) {
    Json coin = Node(side == 0 ? "CoinLeft" : "CoinRight", 84.f, 84.f, side == 0 ? -150.f : 150.f, 0.f);
    AddComponent(coin, Picture("token"));
    AddChild(marquee, std::move(coin));
  }
  return marquee;
}

Json ReelsPanel() {
  // Moved 45 to the left to make room for the handle. The panel ends at 350 and the handle starts
  // at 382.
  Json panel = Node("ReelsPanel", 790.f, 420.f, -45.f, 260.f);
  AddComponent(panel, Picture("panel", Color4(0.2f, 0.1f, 0.32f)));
  // The centres are -250, 0 and 250, so reels 230 wide have 20 between them.
  for (int reel = 0; reel < 3; ++reel) AddChild(panel, Reel(reel, -250.f + 250.f * static_cast<float>(reel)));
  // The pay line's markers at both ends of the middle row.
  for (int side = 0; side < 2; ++side) {
    // The outer reels end 365 from the centre and the panel 395 from it. A marker 26 wide at 382
    // covers 369 to 395, so it fits between the two without touching a reel.
    Json marker = Node(side == 0 ? "PaylineLeft" : "PaylineRight", 26.f, 60.f, side == 0 ? -382.f : 382.f, 0.f);
    AddComponent(marker, Picture("glow", Color4(1.f, 0.82f, 0.2f)));
    AddChild(panel, std::move(marker));
  }
  return panel;
}

// The button does not hold the amount it changes the price by. The four differ in name, picture
// and place, and the popup's view tells them apart by the field that refers to each.
Json PriceButton(const char* name, const char* sprite, float x) {
  Json button = Node(name, 116.f, 116.f, x, 0.f);
  AddComponent(button, Picture(sprite, Color4(1.f, 1.f, 1.f), true));
  AddComponent(button, Json{{"type", "Button"}});
  AddComponent(button, Json{{"type", "SpinPriceChangingButton"}});
  return button;
}

Json PricePanel() {
  Json panel = Node("PricePanel", 840.f, 150.f, 0.f, -50.f);
  AddComponent(panel, Picture("panel", Color4(0.3f, 0.17f, 0.46f)));
  AddChild(panel, PriceButton("Minus10Button", "minus_ten", -350.f));
  AddChild(panel, PriceButton("Minus1Button", "minus", -220.f));
  Json token = Node("TokenIcon", 76.f, 76.f, -80.f, 0.f);
  AddComponent(token, Picture("token"));
  AddChild(panel, std::move(token));
  Json price = Node("SpinPriceText", 200.f, 110.f, 40.f, 0.f);
  AddComponent(price, Label("1", 86.f));
  AddChild(panel, std::move(price));
  AddChild(panel, PriceButton("Plus1Button", "plus", 220.f));
  AddChild(panel, PriceButton("Plus10Button", "plus_ten", 350.f));
  return panel;
}

Json Burst(const char* name, int count, float minSpeed, float maxSpeed, float size, Json sprites, Json color) {
  // The origin is the same point as FloatingDollarsStartPosition, at the height of the reels'
  // centre. The size of 10 only marks the spot; the particles take theirs from `size`.
  Json burst = Node(name, 10.f, 10.f, 0.f, 260.f);
  AddComponent(burst, Json{{"type", "UiParticleBurst"},
                           {"count", count},
                           {"lifetime", 1.4f},
                           {"minSpeed", minSpeed},
                           {"maxSpeed", maxSpeed},
                           {"gravity", 2100.f},
                           {"spread", 160.f},
                           {"spin", 540.f},
                           {"size", size},
                           {"startScale", 1.1f},
                           {"endScale", 0.4f},
                           {"fadeStart", 0.6f},
                           {"color", std::move(color)},
                           {"sprites", std::move(sprites)}});
  return burst;
}

Json NotEnoughTokensHint() {
  Json hint = Node("NotEnoughTokens", 700.f, 96.f, 0.f, -470.f);
  AddComponent(hint, Json{{"type", "CanvasGroup"}, {"alpha", 0.f}, {"interactable", false}, {"blocksRaycasts", false}});
  AddComponent(hint, Picture("panel", Color4(0.9f, 0.27f, 0.32f)));
  // Unlike the cues of the main screen, the clip is held by the Animator itself. It changes the
  // scale only, so the hint also needs its group's alpha raised to be seen, and the popup's view
  // gets a reference for each.
  AddComponent(hint, Json{{"type", "Animator"},
                          {"clips", Json::array({Json{{"kind", "ScalePunch"}, {"parameter", "Show"}, {"amplitude", 0.18f}, {"duration", 0.3f}}})}});
  Json token = Node("TokenIcon", 64.f, 64.f, -250.f, 0.f);
  AddComponent(token, Picture("token"));
  AddChild(hint, std::move(token));
  Json label = Node("Label", 520.f, 80.f, 40.f, 0.f);
  AddComponent(label, Label("", 46.f));
  AddComponent(label, Json{{"type", "LocalizedText"}, {"key", "^NotEnoughTokens"}});
  AddChild(hint, std::move(label));
  return hint;
}

// The ribbon over the reels after a big win or a jackpot: its title and the prize counting up, both large
// and outlined so they read over the glow and the burst. Clear until the view plays it.
Json WinBanner() {
  const std::string path = WindowPath + "/WinBanner";
  Json banner = Node("WinBanner", 940.f, 400.f, 0.f, 60.f);
  // The banner lies across the price row, which covers -125 to 25, so while clear it must not
  // block presses meant for the price buttons.
  AddComponent(banner, Json{{"type", "CanvasGroup"}, {"alpha", 0.f}, {"interactable", false}, {"blocksRaycasts", false}});
  AddComponent(banner, Picture("panel", Color4(0.16f, 0.05f, 0.3f, 0.92f)));
  Json title = Node("Title", 900.f, 150.f, 0.f, 85.f);
  Json titleLabel = Label("", 118.f, Color4(1.f, 0.84f, 0.2f));
  titleLabel["outline"] = 6.f;
  AddComponent(title, std::move(titleLabel));
  AddChild(banner, std::move(title));
  // The title covers 10 to 160 and the amount -155 to 5, so the two large lines fit within the
  // ribbon's 200 above and below its centre without meeting.
  Json amount = Node("Amount", 900.f, 160.f, 0.f, -75.f);
  Json amountLabel = Label("+0", 132.f, Color4(0.55f, 1.f, 0.3f));
  amountLabel["outline"] = 7.f;
  AddComponent(amount, std::move(amountLabel));
  AddChild(banner, std::move(amount));
  // The group is the banner itself, so its alpha acts on the ribbon and both texts at once.
  AddComponent(banner, Json{{"type", "WinBannerView"},
                            {"group", Reference(path)},
                            {"titleText", Reference(path + "/Title")},
                            {"amountText", Reference(path + "/Amount")}});
  return banner;
}

}  // namespace

Json SlotMachinePopup() {
  // Active in the file: the screen wakes with the scene, registers with the navigation and hides itself
  // after its first frame (the screen presenter's isDeactivateAfterStart).
  Json popup = Stretched("SlotMachinePopup");
  AddComponent(popup, Json{{"type", "CanvasGroup"}});
  AddComponent(popup, Json{{"type", "ScreenPresenter"}, {"popupTransform", Reference(WindowPath)}});

  Json background = Stretched("Background");
  // Dims the town but lets presses through: walking away from the machine is how the popup closes (the
  // only way while the tutorial hides the close button), so a finger beside the window must still steer.
  AddComponent(background, Picture(nullptr, Color4(0.05f, 0.02f, 0.12f, 0.72f)));
  AddChild(popup, std::move(background));

  Json window = Node("Window", 980.f, 1400.f, 0.f, 20.f);
  // The frame catches presses, so a finger on the window does not steer the character, unlike one
  // on the dim around it.
  AddComponent(window, Picture("popup_frame", Color4(1.f, 1.f, 1.f), true));
  AddChild(window, Marquee());
  AddChild(window, ReelsPanel());
  Json handle = Node("Handle", 96.f, 400.f, 430.f, 290.f);
  AddComponent(handle, Picture("handle", Color4(1.f, 1.f, 1.f), true));
  AddComponent(handle, Json{{"type", "Button"}});
  AddChild(window, std::move(handle));
  AddChild(window, PricePanel());
  Json spin = Node("SpinButton", 470.f, 196.f, 0.f, -290.f);
  AddComponent(spin, Picture("spin_button", Color4(1.f, 1.f, 1.f), true));
  // Takes the place of a plain Button, which the handle and the close button have. The pressed
  // picture is given by sprite name, not by reference.
  AddComponent(spin, Json{{"type", "HoldActivationButton"}, {"pressedSprite", "spin_button_pressed"}});
  // The button's word, so that the biggest button of the popup says what it does; it sinks with the button.
  Json spinLabel = Stretched("Label");
  AddComponent(spinLabel, Label("", 88.f));
  AddComponent(spinLabel, Json{{"type", "LocalizedText"}, {"key", "^Spin"}});
  AddChild(spin, std::move(spinLabel));
  AddChild(window, std::move(spin));
  AddChild(window, NotEnoughTokensHint());
  // An empty object with no picture: only its position matters, and the popup's view refers to it.
  AddChild(window, Node("FloatingDollarsStartPosition", 10.f, 10.f, 0.f, 260.f));
  AddChild(window, WinBanner());
  // The banner and the bursts are added after the reels and so draw over them. The jackpot throws
  // twice as many particles, 56 against 28, and throws them faster.
  AddChild(window, Burst("BigWinBurst", 28, 800.f, 1400.f, 70.f, Json::array({"dollar", "glow"}), Color4(1.f, 0.95f, 0.7f)));
  AddChild(window, Burst("JackpotBurst", 56, 1000.f, 1900.f, 80.f, Json::array({"dollar", "token", "glow"}),
                         Color4(1.f, 1.f, 1.f)));
  // The window's corner lies at 490, 700 and the button reaches 502, 722, so it sticks out a
  // little on both sides. Coming last, it stays on top of the bursts.
  Json close = Node("CloseButton", 124.f, 124.f, 440.f, 660.f);
  AddComponent(close, Picture("close", Color4(1.f, 1.f, 1.f), true));
  AddComponent(close, Json{{"type", "Button"}});
  AddChild(window, std::move(close));
  AddChild(popup, std::move(window));

  const std::string reels = WindowPath + "/ReelsPanel/";
  const std::string price = WindowPath + "/PricePanel/";
  // The reels are listed from left to right, as ReelsPanel creates them. The two notEnoughTokens
  // fields name the same object, which carries both an Animator and a CanvasGroup. The paths are
  // plain strings, so a renamed part must be followed here by hand.
  AddComponent(popup, Json{{"type", "SlotMachinePopupView"},
                           {"closeButton", Reference(WindowPath + "/CloseButton")},
                           {"slotViews", Json::array({Reference(reels + "Reel0"), Reference(reels + "Reel1"), Reference(reels + "Reel2")})},
                           {"spinPriceText", Reference(price + "SpinPriceText")},
                           {"subtractFromSpinPriceButton", Reference(price + "Minus1Button")},
                           {"subtract10FromSpinPriceButton", Reference(price + "Minus10Button")},
                           {"addToSpinPriceButton", Reference(price + "Plus1Button")},
                           {"add10ToSpinPriceButton", Reference(price + "Plus10Button")},
                           {"spinButton", Reference(WindowPath + "/SpinButton")},
                           {"handleButton", Reference(WindowPath + "/Handle")},
                           {"floatingDollarsStartPosition", Reference(WindowPath + "/FloatingDollarsStartPosition")},
                           {"bigWinVfx", Reference(WindowPath + "/BigWinBurst")},
                           {"jackpotVfx", Reference(WindowPath + "/JackpotBurst")},
                           {"notEnoughTokensAnimator", Reference(WindowPath + "/NotEnoughTokens")},
                           {"notEnoughTokensGroup", Reference(WindowPath + "/NotEnoughTokens")},
                           {"winBanner", Reference(WindowPath + "/WinBanner")}});
  return popup;
}

}  // namespace scene_gen
