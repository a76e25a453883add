#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infrastructure/input_script/input_action.h"

namespace Infrastructure::InputScript {

// What is wrong with a script, and where.
struct ParseError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<InputAction> actions;
  std::optional<ParseError> error;  // the first malformed line; then `actions` is empty
};

// The longest time one action may take: a day of game time. A bigger number is a typo, not a plan.
inline constexpr double MaxActionSeconds = 86'400.0;

// Reads a script: one action per line (docs/input-script.md), words separated by spaces or tabs, '#'
// starting a comment, blank lines ignored, Windows line ends accepted. Every action keeps its line
// number. The first malformed line or unknown action stops the parse with its line number.
ParsedScript ParseInputScript(std::string_view text);

// One line (without its line end); none for a blank or comment-only line.
struct ParsedLine {
  std::optional<InputAction> action;
  std::optional<std::string> error;
};
ParsedLine ParseInputLine(std::string_view line, int lineNumber);

}  // namespace Infrastructure::InputScript
