#pragma once

#include <algorithm>
#include <vector>

#include "services/sound/i_sounds_player.h"

namespace game_test {

// The sounds the town asked for, in order.
class FakeSoundsPlayer final : public Sounds::ISoundsPlayer {
 public:
  void PlaySound(Sounds::AudioKey audioKey, float /*volume*/, bool /*loop*/) override { played.push_back(audioKey); }
  int Count(Sounds::AudioKey key) const { return static_cast<int>(std::count(played.begin(), played.end(), key)); }

  std::vector<Sounds::AudioKey> played;
};

}  // namespace game_test
