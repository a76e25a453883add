#pragma once

#include <string>
#include <vector>

#include "infrastructure/input_script/input_action.h"

namespace Infrastructure::InputScript {

struct LoadedScript {
  std::vector<InputAction> actions;
  // Empty when the file was read and parsed; otherwise one line naming the file (and the line) and what
  // is wrong with it.
  std::string error;
  bool Ok() const { return error.empty(); }
};

// Scripts are short; a file larger than this is not one.
inline constexpr std::size_t MaxScriptBytes = 1 << 20;

// Reads and parses the script file of `--input-script FILE`.
LoadedScript LoadInputScriptFile(const std::string& path);

}  // namespace Infrastructure::InputScript
