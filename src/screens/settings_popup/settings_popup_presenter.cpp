/*
 * Connects the two switches of the popup to the preferences, sound, haptics and analytics. OnShow
 * paints the rows from the stored preferences; a click then runs SwitchSounds or SwitchVibrations,
 * which invert the stored value, apply it and repaint the row. No copy of either switch is kept
 * here, so the preferences remain the one source of truth. Dispose goes through the view and
 * therefore has to run while the view exists.
 */
#include "screens/settings_popup/settings_popup_presenter.h"

#include <string>

#include "data/preferences/preferences_helper.h"
#include "engine/services/haptics.h"
#include "screens/navigation/screen_presenter.h"

namespace Screens::SettingsPopup {

namespace {

using Analytics::AnalyticKey;
using Helpers::PreferencesHelper;

// The analytics value of a switch: the name of "on" or "off".
std::string Status(bool isOn) { return std::string(Analytics::ToString(isOn ? AnalyticKey::on : AnalyticKey::off)); }

}  // namespace

SettingsPopupPresenter::SettingsPopupPresenter(SettingsPopupView& view, Sounds::SoundsManager& soundsManager,
                                               Analytics::AnalyticsManager& analyticsManager,
                                               Game::VibrationManager& vibrationManager)
    : _view(view), _soundsManager(soundsManager), _analyticsManager(analyticsManager), _vibrationManager(vibrationManager) {}

// The view may be gone already (its scene unloaded first): only the subscriptions are let go here.
SettingsPopupPresenter::~SettingsPopupPresenter() { _subscriptions.Dispose(); }

void SettingsPopupPresenter::Initialize() {
  if (_initialized) return;
  _initialized = true;
  if (ScreenPresenter* screen = _view.GetScreenPresenter()) {
    screen->SetOnShowCallback([this](const std::any&) { OnShow(); });
  }
  _view.SetOnClickCloseButton([this] { _soundsManager.PlaySound(Sounds::AudioKey::ButtonClick, 1.f, false); });
  // A missing panel only leaves its own switch unconnected; the other one still works.
  if (SettingsPanelView* sound = _view.SoundPanelView()) {
    _subscriptions.Add(sound->ClickedButton().Subscribe([this] { SwitchSounds(); }));
  }
  if (SettingsPanelView* vibration = _view.VibrationPanelView()) {
    _subscriptions.Add(vibration->ClickedButton().Subscribe([this] { SwitchVibrations(); }));
  }
}

void SettingsPopupPresenter::Dispose() {
  _subscriptions.Dispose();
  // The view is touched only if Initialize ran, so a second call stops here.
  if (!_initialized) return;
  _initialized = false;
  if (ScreenPresenter* screen = _view.GetScreenPresenter()) screen->SetOnShowCallback(nullptr);
  _view.SetOnClickCloseButton(nullptr);
}

void SettingsPopupPresenter::OnShow() {
  _analyticsManager.TrackEvent(AnalyticKey::settings_opened);
  if (SettingsPanelView* sound = _view.SoundPanelView()) sound->ChangeSettingStatus(PreferencesHelper::IsSoundsOn());
  if (SettingsPanelView* vibration = _view.VibrationPanelView()) vibration->ChangeSettingStatus(PreferencesHelper::IsVibrationsOn());
}

void SettingsPopupPresenter::SwitchSounds() {
  const bool isOn = !PreferencesHelper::IsSoundsOn();
  // Mutes or unmutes the mixer and stores the switch in the preferences.
  _soundsManager.ToggleSounds(isOn);
  if (SettingsPanelView* sound = _view.SoundPanelView()) sound->ChangeSettingStatus(isOn);
  // Played after ToggleSounds so that the click is heard once sound is back on; switching off
  // stays silent.
  if (isOn) _soundsManager.PlaySound(Sounds::AudioKey::ButtonClick, 1.f, false);
  _analyticsManager.TrackEvent(AnalyticKey::sound, {{AnalyticKey::status, Status(isOn)}});
}

void SettingsPopupPresenter::SwitchVibrations() {
  // The click does not depend on this switch, so it comes first and in both directions, unlike in
  // SwitchSounds.
  _soundsManager.PlaySound(Sounds::AudioKey::ButtonClick, 1.f, false);
  const bool isOn = !PreferencesHelper::IsVibrationsOn();
  PreferencesHelper::SetIsVibrationsOn(isOn);
  if (SettingsPanelView* vibration = _view.VibrationPanelView()) vibration->ChangeSettingStatus(isOn);
  // Requested after the new value is stored, and for off as well as on: there is no isOn check
  // here.
  _vibrationManager.Haptic(engine::HapticPattern::Success);
  _analyticsManager.TrackEvent(AnalyticKey::vibration, {{AnalyticKey::status, Status(isOn)}});
}

}  // namespace Screens::SettingsPopup
