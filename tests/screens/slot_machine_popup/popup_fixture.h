/*
 * Builds the slot machine popup in code, connects its presenter to fakes and gives tests the
 * gestures, waits and measurements they need. PopupRuntimeFixture supplies tweens, navigation and
 * a canvas; PopupFixture puts the widgets under that canvas, then creates and initializes the
 * presenter over them. A test sets prices, tokens and scripted combinations on the fakes, acts
 * through Open, Tap or Press, moves the clock and reads the results back from the fakes, the
 * widgets or the analytics file. The presenter has to be built after the view and released before
 * the runtime is torn down.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/services/analytics_client.h"
#include "engine/services/haptics.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_burst.h"
#include "popup_fakes.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/navigation/screen_presenter.h"
#include "screens/slot_machine_popup/slot_machine_popup_presenter.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "services/analytics/analytics_manager.h"
#include "services/haptics/vibration_manager.h"
#include "support/runtime_fixture.h"

namespace popup_test {

using engine::GameObject;
using Screens::SlotMachinePopup::HoldActivationButton;
using Screens::SlotMachinePopup::SlotMachinePopupPresenter;
using Screens::SlotMachinePopup::SlotMachinePopupView;
using Screens::SlotMachinePopup::SlotRowView;
using Screens::SlotMachinePopup::SlotView;
using Screens::SlotMachinePopup::SpinPriceChangingButton;

inline constexpr float RowHeight = 100.f;
// The position in this list is also the row index: tests cast a SlotType to a number to find its
// row, so the list has to follow the enum's values. Coconut, at index 2, is in the window when the
// strip stands at 2 * 100 = 200.
inline constexpr SlotType StripOrder[] = {SlotType::Cherry, SlotType::Banana, SlotType::Coconut, SlotType::GoldenMonkey};

inline engine::ui::RectTransform& UiObject(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                           glm::vec2 position = glm::vec2(0.f)) {
  GameObject& object = GameObject::Create(name, &parent);
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(object);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// One reel of four rows (Cherry, Banana, Coconut, GoldenMonkey), each 100 high, in a 200 x 150 window.
struct TestReel {
  SlotView* reel = nullptr;
  engine::ui::RectTransform* strip = nullptr;
  std::vector<SlotRowView*> rows;

  // Rows hang downwards: row i lies at y = -100 * i, so Row3 is at -300, and raising the strip by
  // 300 brings it to where Row0 started. The SlotView sits on the window, not on the strip, and
  // gets the strip once the four rows have been collected.
  static TestReel Make(engine::Transform& parent, const std::string& name, glm::vec2 position = glm::vec2(0.f)) {
    TestReel made;
    engine::ui::RectTransform& window = UiObject(name, parent, {200.f, 150.f}, position);
    window.GetGameObject().AddComponent<engine::ui::RectMask>();
    made.strip = &UiObject("Strip", window.GetTransform(), {200.f, RowHeight});
    for (int i = 0; i < 4; ++i) {
      engine::ui::RectTransform& row =
          UiObject("Row" + std::to_string(i), made.strip->GetTransform(), {200.f, RowHeight}, {0.f, -RowHeight * i});
      auto& glow = UiObject("Glow", row.GetTransform(), {180.f, 90.f}).GetGameObject().AddComponent<engine::ui::Image>("glow");
      // Alpha 0 keeps the glow invisible until something raises it.
      glow.SetColor({1.f, 1.f, 1.f, 0.f});
      auto& icon = UiObject("Icon", row.GetTransform(), {90.f, 90.f}).GetGameObject().AddComponent<engine::ui::Image>("reel");
      SlotRowView& rowView = row.GetGameObject().AddComponent<SlotRowView>();
      rowView.SetSlotType(StripOrder[i]);
      rowView.SetImages(&icon, &glow);
      made.rows.push_back(&rowView);
    }
    made.reel = &window.GetGameObject().AddComponent<SlotView>();
    made.reel->SetStrip(made.strip, made.rows);
    return made;
  }
};

// A runtime with tweens and the screen navigation system.
class PopupRuntimeFixture : public support::RuntimeFixture {
 protected:
  // The tween manager is created in the initializer list, so it exists before the navigation
  // system and any screen that may want to animate.
  PopupRuntimeFixture() : _tweens(std::make_unique<engine::TweenManager>(GetRuntime())) {
    navigation = &Screens::ScreenNavigationSystem::CreatePersistent(GetScheduler());
    canvasObject = &GameObject::Create("Canvas");
    engine::ui::RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<engine::ui::Canvas>();
  }

  engine::Transform& Canvas() { return canvasObject->GetTransform(); }

  Screens::ScreenNavigationSystem* navigation = nullptr;
  GameObject* canvasObject = nullptr;

 private:
  std::unique_ptr<engine::TweenManager> _tweens;
};

// The whole popup as the town holds it, its presenter, and fakes of everything around it. The
// character carries `tokens`; the machine of the visit is passed when the popup is shown.
class PopupFixture : public PopupRuntimeFixture {
 protected:
  // The view comes first because the presenter takes it by reference, and the haptics subscription
  // is in place before Initialize(), so no request made from there on is missed. With
  // withMainScreen false the presenter gets a null main screen, the case in which no dollars can
  // fly. The closing frame lets the freshly activated popup start before the test body runs.
  explicit PopupFixture(bool withMainScreen = true)
      : analyticsClient(DataDir()), analytics(analyticsClient), vibration(haptics, nullptr), transfer(miniHelper) {
    BuildView();
    parts.spinButton->Construct(GetScheduler());
    _hapticsSubscription = haptics.Requested().Subscribe([this](const engine::HapticRequest& request) {
      hapticPatterns.push_back(request.pattern);
    });
    presenter = std::make_unique<SlotMachinePopupPresenter>(*view, slotData, character, wallet,
                                                            withMainScreen ? &mainScreen : nullptr, &transfer,
                                                            miniHelper, sounds, vibration, analytics,
                                                            GetScheduler());
    presenter->Initialize();
    StepFrames(1);
  }
  // Releases the presenter while the view, navigation and fakes it was built on still exist; the
  // base class tears down after that.
  void TearDown() override {
    presenter.reset();
    PopupRuntimeFixture::TearDown();
  }

  // The popup is switched off before its first component is added and switched on again when the
  // parts are set, so the components do not wake with missing references. Navigation is injected
  // last, on the active object. The local `parts` hides the member of the same name until it is
  // copied into it near the end.
  void BuildView() {
    popupObject = &GameObject::Create("SlotMachinePopup", &Canvas());
    popupObject->SetActive(false);
    engine::ui::RectTransform::Of(*popupObject).SetSizeDelta({1000.f, 1400.f});
    popupObject->AddComponent<engine::ui::CanvasGroup>();
    screen = &popupObject->AddComponent<Screens::ScreenPresenter>();
    view = &popupObject->AddComponent<SlotMachinePopupView>();
    engine::Transform& root = popupObject->GetTransform();

    SlotMachinePopupView::Parts parts;
    for (int i = 0; i < 3; ++i) {
      // The reels stand at x = -250, 0 and 250. Growing the vector moves the TestReel values but
      // not the components they point to, so the pointer stored in parts stays good.
      reels.push_back(TestReel::Make(root, "Reel" + std::to_string(i), {-250.f + 250.f * i, 200.f}));
      parts.slotViews[static_cast<std::size_t>(i)] = reels.back().reel;
    }
    parts.spinPriceText = &UiObject("SpinPriceText", root, {200.f, 80.f}).GetGameObject().AddComponent<engine::ui::Text>();
    // The engine button and the SpinPriceChangingButton share one object; Press() counts on that
    // when it looks up the engine button from the other one.
    auto priceButton = [&](const char* name, float x) {
      GameObject& object = UiObject(name, root, {100.f, 100.f}, {x, -100.f}).GetGameObject();
      object.AddComponent<engine::ui::Image>("button_green");
      object.AddComponent<engine::ui::Button>();
      return &object.AddComponent<SpinPriceChangingButton>();
    };
    parts.subtract10FromSpinPriceButton = priceButton("Minus10", -300.f);
    parts.subtractFromSpinPriceButton = priceButton("Minus1", -150.f);
    parts.addToSpinPriceButton = priceButton("Plus1", 150.f);
    parts.add10ToSpinPriceButton = priceButton("Plus10", 300.f);
    GameObject& spin = UiObject("SpinButton", root, {300.f, 160.f}, {0.f, -400.f}).GetGameObject();
    spin.AddComponent<engine::ui::Image>("spin_button");
    // This object has no engine button. The spin button handles the pointer events itself, which
    // is why Tap() calls it directly.
    parts.spinButton = &spin.AddComponent<HoldActivationButton>();
    parts.spinButton->SetPressedSprite("spin_button_pressed");
    GameObject& handle = UiObject("Handle", root, {80.f, 300.f}, {450.f, 200.f}).GetGameObject();
    handle.AddComponent<engine::ui::Image>("handle");
    parts.handleButton = &handle.AddComponent<engine::ui::Button>();
    parts.floatingDollarsStartPosition = &UiObject("DollarsStart", root, {10.f, 10.f}, {0.f, 50.f});
    parts.bigWinVfx = &UiObject("BigWinBurst", root, {10.f, 10.f}).GetGameObject().AddComponent<engine::ui::UiParticleBurst>();
    parts.jackpotVfx = &UiObject("JackpotBurst", root, {10.f, 10.f}).GetGameObject().AddComponent<engine::ui::UiParticleBurst>();
    GameObject& banner = UiObject("WinBanner", root, {900.f, 400.f}).GetGameObject();
    auto& bannerGroup = banner.AddComponent<engine::ui::CanvasGroup>();
    auto& bannerTitle = UiObject("Title", banner.GetTransform(), {900.f, 150.f}).GetGameObject().AddComponent<engine::ui::Text>();
    auto& bannerAmount = UiObject("Amount", banner.GetTransform(), {900.f, 150.f}).GetGameObject().AddComponent<engine::ui::Text>();
    parts.winBanner = &banner.AddComponent<Screens::SlotMachinePopup::WinBannerView>();
    parts.winBanner->SetParts(&bannerGroup, &bannerTitle, &bannerAmount);
    GameObject& hint = UiObject("NotEnoughTokens", root, {600.f, 80.f}).GetGameObject();
    parts.notEnoughTokensGroup = &hint.AddComponent<engine::ui::CanvasGroup>();
    // The hint starts hidden, so a test that sees a raised alpha knows that a refused spin raised
    // it.
    parts.notEnoughTokensGroup->SetAlpha(0.f);
    parts.notEnoughTokensAnimator = &hint.AddComponent<engine::Animator>();
    GameObject& close = UiObject("CloseButton", root, {120.f, 80.f}, {420.f, 620.f}).GetGameObject();
    closeImage = &close.AddComponent<engine::ui::Image>("close");
    closeButton = &close.AddComponent<engine::ui::Button>();
    view->SetCloseButton(closeButton);
    view->SetParts(parts);
    // Keeps the same widget pointers for the tests, which then need not ask the view for them.
    this->parts = parts;
    popupObject->SetActive(true);
    view->Construct(*navigation);
  }

  // Shows the popup for the machine (none: the popup gets no extra data) and lets it appear.
  void Open(Screens::SlotMachinePopup::ISlotMachine* visited) {
    // The std::any holds an ISlotMachine*, the parameter's type, and not a pointer to the fake's
    // own class. std::any_cast matches the exact type, so a FakeSlotMachine* put in directly would
    // not be found by a cast to the interface pointer.
    navigation->Show<SlotMachinePopupView>(visited != nullptr ? std::any(visited) : std::any());
    Advance(0.3f);
  }
  void Open() { Open(&machine); }
  void Close() {
    navigation->Close<SlotMachinePopupView>();
    Advance(0.2f);
  }

  // Time passes between down and up, so holdSeconds decides what the press means: the default 0.1
  // s is a tap, while a hold beyond 0.8 s can switch on holding mode. The click follows the
  // release, as it would from a real pointer.
  void Tap(HoldActivationButton& button, float holdSeconds = 0.1f) {
    engine::ui::PointerEventData data;
    button.OnPointerDown(data);
    Advance(holdSeconds);
    button.OnPointerUp(data);
    button.OnPointerClick(data);
  }
  // A press of the price button as the event system delivers it: down, up and the engine button's click.
  void Press(SpinPriceChangingButton& button) {
    // No time passes in here, so two presses in a row fall into the same throttle window. Callers
    // that want each press to count advance the clock between them.
    engine::ui::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
    button.GetGameObject().GetComponent<engine::ui::Button>()->OnPointerClick(data);
  }
  void Spin() { Tap(*parts.spinButton); }

  // Frames until `done` holds (at most 10 s); the seconds that took.
  template <class Done>
  float StepUntil(Done done) {
    // The condition is checked before each step, so one that already holds gives 0. The result is
    // a whole number of frames and can be up to a frame late. A timeout is not reported; it shows
    // as a result of about 10 s, so callers have to compare the value or check the condition
    // again.
    float elapsed = 0.f;
    while (!done() && elapsed < 10.f) {
      StepFrames(1);
      elapsed += FrameSeconds;
    }
    return elapsed;
  }

  // From the moment reel 0 starts to the moment the last reel settles.
  float ReelsDuration() const {
    // The last reel starts two intervals after the first and makes two more turns than it. Its
    // settling time depends on the symbol it stops at, so call this after the spin has drawn its
    // combination; before that, the previous combination is measured.
    const SlotView& last = *reels[2].reel;
    return 2 * Presenter::ReelStartInterval + last.RunOutDuration() +
           (Presenter::FirstReelSpinsCount + 2) * SlotView::FullSpinDuration + last.SettleDuration(slotData.combination[2]);
  }

  // Reads the file afresh on each call, one JSON object per line. A file that does not exist yet
  // gives an empty list, and a malformed line throws out of parse().
  std::vector<nlohmann::json> AnalyticsEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(DataDir() + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  int SpinEvents() const {
    int count = 0;
    for (const auto& event : AnalyticsEvents()) count += event["name"] == "spin" ? 1 : 0;
    return count;
  }
  // Looks at one adding and one subtracting price button, while ControlsDead() looks at all four.
  // The two are not opposites: with some controls on and others off, both can be false.
  bool ControlsLive() const {
    return parts.spinButton->Interactable() && parts.handleButton->Interactable() && closeButton->Interactable() &&
           parts.addToSpinPriceButton->Interactable() && parts.subtract10FromSpinPriceButton->Interactable();
  }
  bool ControlsDead() const {
    return !parts.spinButton->Interactable() && !parts.handleButton->Interactable() && !closeButton->Interactable() &&
           !parts.addToSpinPriceButton->Interactable() && !parts.subtractFromSpinPriceButton->Interactable() &&
           !parts.subtract10FromSpinPriceButton->Interactable() && !parts.add10ToSpinPriceButton->Interactable();
  }

  using Presenter = SlotMachinePopupPresenter;

  // The order of these members matters, since C++ initializes them as declared, whatever the
  // initializer list says: analyticsClient before analytics, haptics before vibration, miniHelper
  // before transfer, and character before machine.
  FakeSlotMachineDataProxy slotData;
  game_test::FakeCharacterDataProxy character;
  FakeWallet wallet;
  FakeMiniHelperData miniHelper;
  FakeMainScreen mainScreen;
  RecordingSounds sounds;
  engine::AnalyticsClient analyticsClient;
  Analytics::AnalyticsManager analytics;
  engine::Haptics haptics;
  Game::VibrationManager vibration;
  FakeRewardTransfer transfer;
  FakeSlotMachine machine{character};
  std::vector<engine::HapticPattern> hapticPatterns;

  GameObject* popupObject = nullptr;
  Screens::ScreenPresenter* screen = nullptr;
  SlotMachinePopupView* view = nullptr;
  SlotMachinePopupView::Parts parts;
  std::vector<TestReel> reels;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Image* closeImage = nullptr;
  std::unique_ptr<SlotMachinePopupPresenter> presenter;

 private:
  // Declared last and so destroyed first, before the vector its callback writes to.
  engine::Disposable _hapticsSubscription;
};

}  // namespace popup_test
