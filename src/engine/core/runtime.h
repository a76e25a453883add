#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

class ComponentLifecycle;
class SceneManager;

struct RuntimeOptions {
  std::string dataDir;  // empty: the XDG data directory
  std::string version;  // empty: the build's version
  std::uint64_t seed = 1;
};

// Something the frame loop updates each frame (physics, tweens, animators, UI...).
class ISystem {
 public:
  virtual ~ISystem() = default;
  virtual void FixedUpdate(float /*fixedDeltaSeconds*/) {}
  virtual void Update(float /*deltaSeconds*/) {}
  virtual void LateUpdate(float /*deltaSeconds*/) {}
};

// The engine's frame loop and the services every scene object reaches. A Runtime is Current() for its
// lifetime (the most recent one wins; the previous one returns when it ends). Tests make one per test and
// drive it with Step(): the manual clock of the game.
//
// Step(dt), in order:
//   1. advance Time; Start() of components enabled since the last frame;
//   2. each owed fixed step of 0.02 s: systems' FixedUpdate in order, then EveryFixedUpdate;
//   3. due timers, then frame timers, then EveryUpdate, then systems' Update;
//   4. systems' LateUpdate, then EveryLateUpdate;
//   5. objects and components passed to Destroy() this frame are destroyed.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Throws std::logic_error when no runtime exists.
  static Runtime& Current();
  static bool HasCurrent();

  Time& GetTime() { return _time; }
  Scheduler& GetScheduler() { return *_scheduler; }
  Application& GetApplication() { return _application; }
  Random& GetRandom() { return _random; }
  SceneManager& GetScenes() { return *_scenes; }
  ComponentLifecycle& GetLifecycle() { return *_lifecycle; }

  // Not owned. Lower orders run first; equal orders in the order added. Safe to call from a system.
  void AddSystem(ISystem* system, int order = 0);
  void RemoveSystem(ISystem* system);

  void Step(float deltaSeconds);
  void RunFrames(int frames, float deltaSeconds = 1.f / 60);
  // Whole frames of deltaSeconds, then one shorter frame for what is left, so exactly `seconds` pass.
  void RunSeconds(float seconds, float deltaSeconds = 1.f / 60);

 private:
  struct SystemEntry {
    ISystem* system;
    int order;
  };
  template <class Call>
  void ForEachSystem(Call call);

  Runtime* _previous = nullptr;
  Time _time;
  Application _application;
  Random _random;
  std::unique_ptr<Scheduler> _scheduler;
  std::unique_ptr<ComponentLifecycle> _lifecycle;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<SystemEntry> _systems;
  int _iteratingSystems = 0;
  bool _systemsNeedSweep = false;
};

}  // namespace engine
