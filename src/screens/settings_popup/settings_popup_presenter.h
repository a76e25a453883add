#pragma once

#include "engine/reactive/disposable.h"
#include "screens/settings_popup/settings_popup_view.h"
#include "services/analytics/analytics_manager.h"
#include "services/haptics/vibration_manager.h"
#include "services/sound/sounds_manager.h"

namespace Screens::SettingsPopup {

// The settings popup's logic: each switch takes effect at once and is kept in the player's preferences
// ("Sounds", "Vibrations"), never in the save.
class SettingsPopupPresenter final {
 public:
  SettingsPopupPresenter(SettingsPopupView& view, Sounds::SoundsManager& soundsManager,
                         Analytics::AnalyticsManager& analyticsManager, Game::VibrationManager& vibrationManager);
  SettingsPopupPresenter(const SettingsPopupPresenter&) = delete;
  SettingsPopupPresenter& operator=(const SettingsPopupPresenter&) = delete;
  ~SettingsPopupPresenter();

  // Sets the show callback (reports the opening and shows the stored switches), the close button's
  // click and the two switches. Once per scene.
  void Initialize();
  // Takes the callbacks back from the view and ends the subscriptions; the scope runs it while the
  // scene still stands.
  void Dispose();

 private:
  void OnShow();
  void SwitchSounds();
  void SwitchVibrations();

  SettingsPopupView& _view;
  Sounds::SoundsManager& _soundsManager;
  Analytics::AnalyticsManager& _analyticsManager;
  Game::VibrationManager& _vibrationManager;
  engine::CompositeDisposable _subscriptions;
  bool _initialized = false;
};

}  // namespace Screens::SettingsPopup
