/*
 * Drives the settings popup through its two switches and checks what each press changes: the
 * stored preference, the panel's looks, the mixer volume, the haptic pattern and the analytics
 * line. The fixture builds the view by hand, connects a presenter to it and records haptic
 * requests in a list. Tests open the popup through navigation and then tap, so each press travels
 * the whole way from button to presenter to services. The presenter has to be disposed before the
 * base fixture tears down the objects it refers to.
 */
#include "screens/settings_popup/settings_popup_presenter.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "data/preferences/preferences_helper.h"
#include "screens/navigation/screen_presenter.h"
#include "utils/colors_helper.h"
#include "../game_screens_fixture.h"

namespace game_screens_test {
namespace {

using ::testing::ElementsAre;
using Helpers::PreferencesHelper;
using Screens::SettingsPopup::SettingsPanelView;
using Screens::SettingsPopup::SettingsPopupPresenter;
using Screens::SettingsPopup::SettingsPopupView;

// The popup built as the town lays it out (without the looks), its presenter on the real sound manager,
// analytics, haptics and preferences.
class SettingsPopupPresenterTest : public GameScreensFixture {
 protected:
  SettingsPopupPresenterTest() {
    GameObject& popup = Element("SettingsPopup", *canvas, {540, 960}, {1080, 1920});
    // The popup sleeps while its parts are put in, so its components wake with the close button
    // and both panels already set. Activating it earlier would wake them half built.
    popup.SetActive(false);
    popup.AddComponent<engine::ui::CanvasGroup>();
    popup.AddComponent<Screens::ScreenPresenter>();
    view = &popup.AddComponent<SettingsPopupView>();
    closeButton = &ButtonIn("CloseButton", popup);
    view->SetCloseButton(closeButton);
    soundPanel = &MakePanel(popup, "Sounds");
    vibrationPanel = &MakePanel(popup, "Vibrations");
    view->SetPanels(soundPanel, vibrationPanel);
    popup.SetActive(true);
    view->Construct(*navigation);
    // The presenter takes the view by reference, so the view has to be complete and constructed
    // with navigation before this point.
    presenter = std::make_unique<SettingsPopupPresenter>(*view, *sounds, analytics, vibrations);
    presenter->Initialize();
    haptics.Requested().Subscribe([this](const engine::HapticRequest& request) { felt.push_back(request.pattern); }).AddTo(_subscriptions);
    StepFrames(1);
  }

  void TearDown() override {
    // The presenter goes first, while the view, sounds and analytics it was given are still alive.
    presenter->Dispose();
    presenter.reset();
    GameScreensFixture::TearDown();
  }

  SettingsPanelView& MakePanel(GameObject& popup, const char* name) {
    GameObject& object = Element(name, popup);
    // Same pattern as the popup: asleep until SetParts has supplied the texts, the button and the
    // two sprite names that ExpectShows later compares.
    object.SetActive(false);
    SettingsPanelView& panel = object.AddComponent<SettingsPanelView>();
    panel.SetParts(&TextIn("Status", object), &ButtonIn("Button", object), &TextIn("ButtonText", object), "switch_on", "switch_off");
    object.SetActive(true);
    return panel;
  }

  void Open() {
    navigation->Show<SettingsPopupView>();
    Advance(0.3f);
  }
  // Presses the panel's switch after any earlier press's throttle, with every earlier sound ended.
  void Switch(SettingsPanelView& panel) {
    // Silencing first means a sound heard afterwards comes from this press and not from an earlier
    // one.
    Quiet();
    Tap(*panel.GetButton());
  }

  // Both texts carry the same word, but only the status text is checked for its colour. The button
  // shows its state through its sprite.
  static void ExpectShows(const SettingsPanelView& panel, bool isOn) {
    const char* text = isOn ? "On" : "Off";
    EXPECT_EQ(panel.StatusText()->GetText(), text);
    EXPECT_EQ(panel.ButtonText()->GetText(), text);
    EXPECT_EQ(panel.StatusText()->GetColor(), isOn ? Helpers::ColorsHelper::OnTextColor : Helpers::ColorsHelper::OffTextColor);
    EXPECT_EQ(panel.ButtonImage()->Sprite(), isOn ? "switch_on" : "switch_off");
  }
  // A missing mixer parameter reads as 999, which matches neither value the tests expect, so it
  // shows up as a failed comparison.
  float SoundsVolume() { return audio.Mixer().GetFloat("SoundsVolume").value_or(999.f); }
  // Makes one expected line for each value, in order. {"off", "on"} gives two lines, so comparing
  // with the recorded list checks both the number of reports and their order.
  static std::vector<AnalyticsLine> Status(const char* name, std::initializer_list<const char*> values) {
    std::vector<AnalyticsLine> lines;
    for (const char* value : values) lines.push_back(AnalyticsLine{name, {{"status", value}}});
    return lines;
  }

  SettingsPopupView* view = nullptr;
  engine::ui::Button* closeButton = nullptr;
  SettingsPanelView* soundPanel = nullptr;
  SettingsPanelView* vibrationPanel = nullptr;
  std::unique_ptr<SettingsPopupPresenter> presenter;
  std::vector<engine::HapticPattern> felt;

 private:
  // Declared after felt and so destroyed before it, which matters because the subscribed lambda
  // writes into that list.
  engine::CompositeDisposable _subscriptions;
};

TEST_F(SettingsPopupPresenterTest, EachOpeningIsReportedAndShowsTheStoredSwitches) {
  Open();
  ExpectShows(*soundPanel, true);
  ExpectShows(*vibrationPanel, true);
  Tap(*closeButton);
  Advance(0.3f);
  EXPECT_EQ(navigation->GetStackCount(), 0);

  // The preference changes while the popup is closed, so the second opening can only show it by
  // reading the preference again.
  PreferencesHelper::SetIsVibrationsOn(false);
  Open();
  ExpectShows(*vibrationPanel, false);
  EXPECT_EQ(Analytics("settings_opened").size(), 2u);
}

TEST_F(SettingsPopupPresenterTest, SoundsOffIsSilentAndSoundsOnClicks) {
  Open();
  Switch(*soundPanel);
  EXPECT_FALSE(PreferencesHelper::IsSoundsOn());
  // The mixer parameter is the evidence that sounds are really off: it goes to -80 here and
  // returns to 0 after the second press.
  EXPECT_FLOAT_EQ(SoundsVolume(), -80.f);
  EXPECT_FALSE(SomethingSounds()) << "switching sounds off makes no click";
  ExpectShows(*soundPanel, false);

  Switch(*soundPanel);
  EXPECT_TRUE(PreferencesHelper::IsSoundsOn());
  EXPECT_FLOAT_EQ(SoundsVolume(), 0.f);
  EXPECT_TRUE(SomethingSounds()) << "switching them on clicks";
  ExpectShows(*soundPanel, true);
  EXPECT_EQ(Analytics("sound"), Status("sound", {"off", "on"}));
  EXPECT_TRUE(felt.empty()) << "the sound switch does not buzz";
}

TEST_F(SettingsPopupPresenterTest, VibrationsOnBuzzOnceAndTheirSwitchClicks) {
  Open();
  Switch(*vibrationPanel);
  EXPECT_FALSE(PreferencesHelper::IsVibrationsOn());
  EXPECT_TRUE(SomethingSounds());
  EXPECT_TRUE(felt.empty()) << "switched off: the success pattern is not felt";
  ExpectShows(*vibrationPanel, false);

  Switch(*vibrationPanel);
  EXPECT_TRUE(PreferencesHelper::IsVibrationsOn());
  // The list is never cleared between the two presses, so a single Success proves that the press
  // to off added nothing and the press to on added exactly one.
  EXPECT_THAT(felt, ElementsAre(engine::HapticPattern::Success));
  ExpectShows(*vibrationPanel, true);
  EXPECT_EQ(Analytics("vibration"), Status("vibration", {"off", "on"}));
}

// Uses Tap directly because Switch would wait until the throttle is over. If both taps counted,
// the setting would go on, off, on and end as it began; finding it off with one report shows that
// the second was dropped.
TEST_F(SettingsPopupPresenterTest, TwoTapsWithin200MsSwitchOnce) {
  Open();
  Quiet();
  Tap(*soundPanel->GetButton());
  Advance(0.1f);
  Tap(*soundPanel->GetButton());
  EXPECT_FALSE(PreferencesHelper::IsSoundsOn());
  EXPECT_EQ(Analytics("sound").size(), 1u);
}

TEST_F(SettingsPopupPresenterTest, TheSwitchesAreKeptInThePreferencesForTheNextRun) {
  Open();
  Switch(*soundPanel);
  Switch(*vibrationPanel);
  // Without this the reads below could be answered from the cache and would not show that the
  // switches reached the store.
  PreferencesHelper::ResetCacheForTests();  // the next run reads the store again
  EXPECT_FALSE(PreferencesHelper::IsSoundsOn());
  EXPECT_FALSE(PreferencesHelper::IsVibrationsOn());
}

}  // namespace
}  // namespace game_screens_test
