#pragma once

namespace Sounds {

// The player's "Sounds" switch as the sound manager sees it. The switch itself is stored with the player's
// preferences, which live above this layer, so the composition root hands the manager an adapter.
class ISoundSettings {
 public:
  virtual ~ISoundSettings() = default;
  virtual bool IsSoundsOn() const = 0;
  virtual void SetSoundsOn(bool isOn) = 0;
};

}  // namespace Sounds
