/*
 * Turns a slot symbol into its name; an unlisted value falls past the switch instead of throwing.
 */
#include "data/balances/slot_type.h"

namespace Data::Types {

const char* ToString(SlotType slotType) {
  switch (slotType) {
    case SlotType::Cherry:
      return "Cherry";
    case SlotType::Banana:
      return "Banana";
    case SlotType::Coconut:
      return "Coconut";
    case SlotType::GoldenMonkey:
      return "GoldenMonkey";
  }
  return "";
}

}  // namespace Data::Types
