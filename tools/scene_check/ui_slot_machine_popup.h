#pragma once

#include "json_builders.h"

namespace scene_gen {

// The slot-machine popup of a town's canvas ("UI/Popups/SlotMachinePopup", hidden until shown): a
// frame with a marquee, three reels whose strips wrap seamlessly, the price with its four buttons, the
// spin button (hold it to spin on and on), the pull handle, the close button, the not-enough-tokens
// hint and the big-win and jackpot bursts. Laid out on the 1080 x 1920 portrait reference.
Json SlotMachinePopup();

}  // namespace scene_gen
