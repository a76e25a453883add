#pragma once

#include <string>

namespace engine {

// What a caller of SceneManager::LoadSceneAsync can watch of its load.
class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

  const std::string& SceneName() const { return _sceneName; }
  // Finished, one way or the other.
  bool IsDone() const { return _done; }
  // Finished without replacing anything; Error() says why (the line that was logged).
  bool Failed() const { return _done && !_error.empty(); }
  const std::string& Error() const { return _error; }
  // 0 when queued, 1 when done; objects built so far in between.
  float Progress() const { return _progress; }

 private:
  friend class SceneFileLoader;

  std::string _sceneName;
  std::string _error;
  float _progress = 0.f;
  bool _done = false;
};

}  // namespace engine
