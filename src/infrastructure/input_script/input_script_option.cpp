/*
 * Moves the actions of a script file into the game's options, which stay untouched when the path
 * is empty or the load fails.
 */
#include "infrastructure/input_script/input_script_option.h"

#include <cstdio>

#include "infrastructure/game.h"
#include "infrastructure/input_script/input_script_file.h"

namespace Infrastructure::InputScript {

bool LoadInputScriptOption(const std::string& path, GameOptions& options) {
  if (path.empty()) return true;
  LoadedScript script = LoadInputScriptFile(path);
  if (!script.Ok()) {
    std::fprintf(stderr, "tokentown: %s\n", script.error.c_str());
    return false;
  }
  options.inputScript = std::move(script.actions);
  return true;
}

}  // namespace Infrastructure::InputScript
