#pragma once

#include <string>

namespace Infrastructure {
struct GameOptions;
}

namespace Infrastructure::InputScript {

// `--input-script FILE`, before the game starts: reads and parses the script into the game's options
// (an empty path leaves them alone: a normal start reads no script). A file that cannot be read or has a
// malformed line prints one line saying where and what to stderr and returns false; the program then
// exits with status 2 without starting the game.
bool LoadInputScriptOption(const std::string& path, GameOptions& options);

}  // namespace Infrastructure::InputScript
