/*
 * Holds the application's focus, pause and directory state, publishing focus and pause changes
 * through guarded streams and creating directories when their paths are first asked for.
 */
#include "engine/core/application.h"

#include <utility>

#include "engine/core/data_paths.h"
#include "engine/core/guarded_stream.h"

#ifndef TT_VERSION
#define TT_VERSION "0.0.0"
#endif

namespace engine {

namespace {

// The size check keeps the root "/" intact, while "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

Application::Application(std::string dataDir, std::string version)
    : _version(version.empty() ? std::string(TT_VERSION) : std::move(version)), _dataDirGiven(!dataDir.empty()) {
  // The flag was set in the initialiser list, before dataDir is moved from here.
  if (_dataDirGiven) {
    _dataPath = WithoutTrailingSlash(std::move(dataDir));
    _preferencesPath = _dataPath;
  } else {
    _dataPath = DefaultDataDirectory();
    _preferencesPath = DefaultPreferencesDirectory();
  }
}

const std::string& Application::PersistentDataPath() const {
  // A false result leaves the flag unset, so the next call tries again; the path is returned
  // either way.
  if (!_dataPathCreated) _dataPathCreated = EnsureDirectory(_dataPath);
  return _dataPath;
}

const std::string& Application::PreferencesPath() const {
  if (!_preferencesPathCreated) _preferencesPathCreated = EnsureDirectory(_preferencesPath);
  return _preferencesPath;
}

Observable<bool> Application::FocusChanged() const { return GuardedView(_focusChanged, "focus handler"); }

Observable<bool> Application::PauseChanged() const { return GuardedView(_pauseChanged, "pause handler"); }

void Application::SetFocus(bool hasFocus) {
  if (_hasFocus == hasFocus) return;
  // Stored before notifying, so a subscriber that asks HasFocus sees the new value.
  _hasFocus = hasFocus;
  _focusChanged.OnNext(hasFocus);
}

void Application::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  _pauseChanged.OnNext(paused);
}

}  // namespace engine
