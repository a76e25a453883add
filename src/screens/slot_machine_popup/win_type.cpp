/*
 * Gives wins printable names; the switch has no default, so compilers can warn about an unhandled
 * enumerator.
 */
#include "screens/slot_machine_popup/win_type.h"

namespace Screens::SlotMachinePopup {

const char* ToString(WinType winType) {
  switch (winType) {
    case WinType::Good:
      return "Good";
    case WinType::BigWin:
      return "BigWin";
    case WinType::Jackpot:
      return "Jackpot";
  }
  return "WinType(?)";
}

}  // namespace Screens::SlotMachinePopup
