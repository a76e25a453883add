#pragma once

#include <array>
#include <cstdint>

namespace Sounds {

// The game's sound effects. The values are fixed: they name sounds in tables and tools.
enum class AudioKey : std::int32_t {
  ButtonClick = 0,
  OpenNewBuilding = 1,
  Upgrade = 2,
  CollectTokens = 3,
  Dollars = 4,
  Switcher = 5,
  WheelSpin = 6,
  GoodPrize = 7,
  BigWinPrize = 8,
  JackpotPrize = 9,
  NoTokens = 10,
  TakeTokens = 11,
};

inline constexpr std::array<AudioKey, 12> AllAudioKeys = {
    AudioKey::ButtonClick, AudioKey::OpenNewBuilding, AudioKey::Upgrade,    AudioKey::CollectTokens,
    AudioKey::Dollars,     AudioKey::Switcher,        AudioKey::WheelSpin,  AudioKey::GoodPrize,
    AudioKey::BigWinPrize, AudioKey::JackpotPrize,    AudioKey::NoTokens,   AudioKey::TakeTokens,
};

// The value's name ("ButtonClick"), or "AudioKey(?)" for a value outside the list.
const char* ToString(AudioKey key);

}  // namespace Sounds
