#pragma once

#include <cstdint>
#include <string>

#include "infrastructure/input_script/input_action.h"

namespace Infrastructure::Chaos {

// The moves of a chaos run as one input script, every life of the game in turn: a `quit` ends a life and
// the next line is the first of the game started again from its save. Each line's comment is the life
// and the game time its action started at. `tokentown --headless --chaos --seed N --input-script FILE`
// plays it again, with the same restarts and the same checks.
class ChaosRecording {
 public:
  explicit ChaosRecording(std::uint64_t seed);

  void BeginLife(int life);
  void Add(const InputScript::InputAction& action, int life, double gameSeconds);
  // The script line the last action was written on.
  int LastLine() const { return _lastLine; }
  std::int64_t Actions() const { return _actions; }
  const std::string& Script() const { return _script; }
  bool WriteTo(const std::string& path) const;

 private:
  void AppendLine(const std::string& line);

  std::string _script;
  int _lines = 0;
  int _lastLine = 0;
  std::int64_t _actions = 0;
};

}  // namespace Infrastructure::Chaos
