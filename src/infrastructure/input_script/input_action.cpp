/*
 * Turns actions back into script text. ActionName supplies the first word, which the parser also
 * compares against, so a word changed here changes what scripts must say. FormatAction then
 * appends the arguments in the order the parser reads them, so a hold on UI/Shop for 2 seconds
 * becomes "hold UI/Shop 2".
 */
#include "infrastructure/input_script/input_action.h"
#include "engine/core/number_chars.h"

#include <charconv>
#include <system_error>

namespace Infrastructure::InputScript {

namespace {

// The shortest text that reads back as the same number.
template <class Number>
std::string NumberText(Number value) {
  // Number stays the caller's own type: a float offset of 0.1 is written "0.1", while widening it
  // to double first would give 0.10000000149011612.
  char buffer[32];
  const auto [end, error] = engine::ToChars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

const char* ActionName(InputActionKind kind) {
  switch (kind) {
    case InputActionKind::Wait: return "wait";
    case InputActionKind::Drag: return "drag";
    case InputActionKind::WalkTo: return "walk-to";
    case InputActionKind::Tap: return "tap";
    case InputActionKind::Hold: return "hold";
    case InputActionKind::FocusLost: return "focus-lost";
    case InputActionKind::FocusGained: return "focus-gained";
    case InputActionKind::Pause: return "pause";
    case InputActionKind::Resume: return "resume";
    case InputActionKind::Quit: return "quit";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

std::string FormatAction(const InputAction& action) {
  // Built by appending word by word: `"literal" + std::string` trips GCC 12's -Wrestrict in release builds.
  std::string line = ActionName(action.kind);
  auto word = [&line](const std::string& text) {
    line += ' ';
    line += text;
  };
  switch (action.kind) {
    case InputActionKind::Wait:
      word(NumberText(action.seconds));
      break;
    case InputActionKind::Drag:
      word(NumberText(action.offset.x));
      word(NumberText(action.offset.y));
      word("for");
      word(NumberText(action.seconds));
      break;
    case InputActionKind::WalkTo:
    case InputActionKind::Tap:
      word(action.path);
      break;
    case InputActionKind::Hold:
      word(action.path);
      word(NumberText(action.seconds));
      break;
    // The remaining kinds are a single word without arguments.
    default:
      break;
  }
  return line;
}

}  // namespace Infrastructure::InputScript
