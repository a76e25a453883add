#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene or prefab file that cannot be used as it stands. The message names the file and the place in
// it (object path, component, field and JSON pointer), ready for the log.
class SceneFileError : public std::runtime_error {
 public:
  explicit SceneFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
