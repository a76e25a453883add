#pragma once

#include <string>
#include <utility>

#include <glm/vec2.hpp>

namespace Infrastructure::InputScript {

enum class InputActionKind {
  Wait,         // wait S
  Drag,         // drag DX DY for S
  WalkTo,       // walk-to PATH
  Tap,          // tap PATH
  Hold,         // hold PATH S
  FocusLost,    // focus-lost
  FocusGained,  // focus-gained
  Pause,        // pause
  Resume,       // resume
  Quit,         // quit
};

// One timed action of an input script, as the parser reads it from a line or a bot or a recorder makes
// it in code. Only the fields of its kind mean anything.
struct InputAction {
  InputActionKind kind = InputActionKind::Wait;
  // Wait, Drag and Hold: how long, in seconds of game time.
  double seconds = 0.0;
  // Drag: where the finger goes from its press point, in screen pixels (x right, y up).
  glm::vec2 offset{0.f};
  // WalkTo, Tap and Hold: the scene object, "District1/Building1/Area" or "UI/...".
  std::string path;
  // The script line it came from; 0 for an action made in code.
  int line = 0;

  static InputAction Wait(double seconds) { return Make(InputActionKind::Wait, seconds); }
  static InputAction Drag(glm::vec2 offset, double seconds) {
    InputAction action = Make(InputActionKind::Drag, seconds);
    action.offset = offset;
    return action;
  }
  static InputAction WalkTo(std::string path) { return Make(InputActionKind::WalkTo, 0.0, std::move(path)); }
  static InputAction Tap(std::string path) { return Make(InputActionKind::Tap, 0.0, std::move(path)); }
  static InputAction Hold(std::string path, double seconds) {
    return Make(InputActionKind::Hold, seconds, std::move(path));
  }
  static InputAction Of(InputActionKind kind) { return Make(kind); }

  friend bool operator==(const InputAction&, const InputAction&) = default;

 private:
  static InputAction Make(InputActionKind kind, double seconds = 0.0, std::string path = {}) {
    InputAction action;
    action.kind = kind;
    action.seconds = seconds;
    action.path = std::move(path);
    return action;
  }
};

// The action's word in a script: "walk-to", "focus-lost"...
const char* ActionName(InputActionKind kind);

// Whether the action names a scene object (and so waits for a playable town and is checked against it).
inline bool HasScenePath(InputActionKind kind) {
  return kind == InputActionKind::WalkTo || kind == InputActionKind::Tap || kind == InputActionKind::Hold;
}
// Whether it plays with a finger in the town, which only a playable town can take.
inline bool NeedsTown(InputActionKind kind) { return HasScenePath(kind) || kind == InputActionKind::Drag; }

// The action as a script line ("drag 120 -40 for 1.5"), which parses back to the same action (line
// aside): what a recorder writes and what the log shows.
std::string FormatAction(const InputAction& action);

}  // namespace Infrastructure::InputScript
