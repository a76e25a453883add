/*
 * Gives the win types their text names; any other number, WinTypeCount included, gives an empty
 * string.
 */
#include "infrastructure/autoplay/autoplay_report.h"

namespace Infrastructure::Autoplay {

const char* AutoplayReport::WinTypeName(int winType) {
  switch (winType) {
    case Good:
      return "Good";
    case BigWin:
      return "BigWin";
    case Jackpot:
      return "Jackpot";
    default:
      return "";
  }
}

}  // namespace Infrastructure::Autoplay
