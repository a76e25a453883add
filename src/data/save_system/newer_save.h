#pragma once

#include <cstdint>
#include <span>

namespace SaveSystem {

// Of two saves of the same game kept in two places, whether `candidate` holds the later moment: it is
// readable and the player was last seen later in it than in `current`, or `current` cannot be read.
// Two saves of the same second keep `current`. (In a browser the page keeps a copy of the save as it
// closes, which can be newer than the one its slower storage managed to finish.)
bool IsNewerSave(std::span<const std::uint8_t> candidate, std::span<const std::uint8_t> current);

}  // namespace SaveSystem
