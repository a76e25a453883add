#pragma once

#include <string>

#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {

// Background loading priority for scene loads (the loader may use it to pace its work).
enum class ThreadPriority { Low, BelowNormal, Normal, High };

// The application's state as the platform reports it. Backends and tests feed focus and pause; the
// streams notify only on a change. An exception in a subscriber is logged and the others still hear it.
class Application {
 public:
  // An empty dataDir selects the XDG data directory; an empty version the build's version.
  Application(std::string dataDir, std::string version);

  // Emits false when focus is lost, true when it comes back.
  Observable<bool> FocusChanged() const;
  // Emits true when the application is paused (sent to the background), false when it resumes.
  Observable<bool> PauseChanged() const;
  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);
  bool HasFocus() const { return _hasFocus; }
  bool IsPaused() const { return _paused; }

  // The persistent data directory, without a trailing slash; created on first use.
  const std::string& PersistentDataPath() const;
  // The directory the preferences store keeps its file in; created on first use.
  const std::string& PreferencesPath() const;
  bool DataDirGiven() const { return _dataDirGiven; }

  const std::string& Version() const { return _version; }

  void Quit() { _quitRequested = true; }
  bool IsQuitRequested() const { return _quitRequested; }
  // Quits without the loss of focus that ends a normal run, as when the system stops the process: the
  // backend skips it, so nothing the game writes on losing focus is written. For a run that must leave
  // the player's files as they were (an input script that does not fit the town).
  void QuitWithoutFocusLoss() {
    _quitRequested = true;
    _quitKeepsFocus = true;
  }
  bool QuitKeepsFocus() const { return _quitKeepsFocus; }

  // Seconds of inactivity before the screen may sleep; NeverSleep keeps it on, SystemSleepSetting
  // leaves it to the device.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSleepSetting = -2;
  int SleepTimeout() const { return _sleepTimeout; }
  void SetSleepTimeout(int seconds) { _sleepTimeout = seconds; }

  ThreadPriority BackgroundLoadingPriority() const { return _backgroundLoadingPriority; }
  void SetBackgroundLoadingPriority(ThreadPriority priority) { _backgroundLoadingPriority = priority; }

  // The wall time a frame may give a scene load, in seconds (SceneFileLoader), whatever the priority.
  // None (0, the default): a load is paced by objects, the priority's batch a frame, so a game stepped
  // on fixed frames loads in the same frames on any machine and stays the same game. A window, whose
  // frames are wall time anyway, gives loads a budget: a scene behind the loading cover is then built in
  // as few frames as the budget allows. Anything not above 0 is none.
  double SceneLoadFrameBudget() const { return _sceneLoadFrameBudget; }
  void SetSceneLoadFrameBudget(double seconds) { _sceneLoadFrameBudget = seconds > 0.0 ? seconds : 0.0; }

 private:
  std::string _dataPath;
  std::string _preferencesPath;
  std::string _version;
  bool _dataDirGiven = false;
  mutable bool _dataPathCreated = false;
  mutable bool _preferencesPathCreated = false;
  bool _hasFocus = true;
  bool _paused = false;
  bool _quitRequested = false;
  bool _quitKeepsFocus = false;
  int _sleepTimeout = SystemSleepSetting;
  ThreadPriority _backgroundLoadingPriority = ThreadPriority::Normal;
  double _sceneLoadFrameBudget = 0.0;
  Subject<bool> _focusChanged;
  Subject<bool> _pauseChanged;
};

}  // namespace engine
