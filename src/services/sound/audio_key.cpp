/*
 * Gives each sound key its name as static text, which the sound manager puts into its error
 * messages.
 */
#include "services/sound/audio_key.h"

namespace Sounds {

const char* ToString(AudioKey key) {
  // There is no default case, so compilers that check enum switches can point out a key added
  // without a name.
  switch (key) {
    case AudioKey::ButtonClick:
      return "ButtonClick";
    case AudioKey::OpenNewBuilding:
      return "OpenNewBuilding";
    case AudioKey::Upgrade:
      return "Upgrade";
    case AudioKey::CollectTokens:
      return "CollectTokens";
    case AudioKey::Dollars:
      return "Dollars";
    case AudioKey::Switcher:
      return "Switcher";
    case AudioKey::WheelSpin:
      return "WheelSpin";
    case AudioKey::GoodPrize:
      return "GoodPrize";
    case AudioKey::BigWinPrize:
      return "BigWinPrize";
    case AudioKey::JackpotPrize:
      return "JackpotPrize";
    case AudioKey::NoTokens:
      return "NoTokens";
    case AudioKey::TakeTokens:
      return "TakeTokens";
  }
  // Reached only by a number cast to the enum without being a key, such as 12.
  return "AudioKey(?)";
}

}  // namespace Sounds
