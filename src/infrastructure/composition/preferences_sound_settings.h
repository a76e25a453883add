#pragma once

#include "data/preferences/preferences_helper.h"
#include "services/sound/i_sound_settings.h"

namespace Infrastructure::Composition {

// The sound manager's view of the player's "Sounds" switch, kept in the preferences.
class PreferencesSoundSettings final : public Sounds::ISoundSettings {
 public:
  bool IsSoundsOn() const override { return Helpers::PreferencesHelper::IsSoundsOn(); }
  void SetSoundsOn(bool isOn) override { Helpers::PreferencesHelper::SetIsSoundsOn(isOn); }
};

}  // namespace Infrastructure::Composition
