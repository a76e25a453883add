#include "infrastructure/input_script/input_action.h"

#include <charconv>
#include <system_error>

namespace Infrastructure::InputScript {

namespace {

// The shortest text that reads back as the same number.
template <class Number>
std::string NumberText(Number value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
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
  return "?";
}

std::string FormatAction(const InputAction& action) {
  std::string line = ActionName(action.kind);
  switch (action.kind) {
    case InputActionKind::Wait:
      line += " " + NumberText(action.seconds);
      break;
    case InputActionKind::Drag:
      line += " " + NumberText(action.offset.x) + " " + NumberText(action.offset.y) + " for " +
              NumberText(action.seconds);
      break;
    case InputActionKind::WalkTo:
    case InputActionKind::Tap:
      line += " " + action.path;
      break;
    case InputActionKind::Hold:
      line += " " + action.path + " " + NumberText(action.seconds);
      break;
    default:
      break;
  }
  return line;
}

}  // namespace Infrastructure::InputScript
