#pragma once

#include <cstdint>
#include <string>

#include "infrastructure/input_script/input_script_runner.h"

namespace Infrastructure::Autoplay {

// Writes a session's input as an input script (`--record FILE`): every action the runner plays, in
// order, with the game time it started at as a comment, and the seed in the header. Played back with
// `--input-script FILE --seed S` on a new game it makes the same moves at the same moments, so it reaches
// the same saved state.
class SessionRecorder final : public InputScript::IActionListener {
 public:
  explicit SessionRecorder(std::uint64_t seed);

  void ActionStarted(const InputScript::InputAction& action, double start) override;

  const std::string& Script() const { return _script; }
  std::int64_t Actions() const { return _actions; }
  // Through a temporary file renamed into place; false (logged) when it cannot be written.
  bool WriteTo(const std::string& path) const;

 private:
  std::string _script;
  std::int64_t _actions = 0;
};

}  // namespace Infrastructure::Autoplay
