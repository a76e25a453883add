#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/scene_load_operation.h"
#include "engine/reactive/disposable.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Scheduler;
class SceneBuilder;
class SceneManager;

// Loads scene files over several frames, one load at a time in the order asked:
//   frame 1   read assets/scenes/<name>.json and expand its prefabs;
//   frame 2.. build its objects, a batch per frame (the background loading priority sets the batch);
//   last      fill in the references, then hand the built roots to the SceneManager, which replaces the
//             loaded scenes with the new one, and call the completion callback.
// A load that fails logs one error naming the file and the place, replaces nothing and never calls back.
class SceneFileLoader {
 public:
  SceneFileLoader(SceneManager& scenes, Scheduler& scheduler, const Application& application,
                  const ComponentRegistry& registry);
  ~SceneFileLoader();
  SceneFileLoader(const SceneFileLoader&) = delete;
  SceneFileLoader& operator=(const SceneFileLoader&) = delete;

  std::shared_ptr<const SceneLoadOperation> Load(std::string sceneName, std::function<void()> onCompleted);
  bool IsLoading() const { return !_queue.empty(); }

  // Objects built per frame at each priority.
  static int BatchSize(ThreadPriority priority);

 private:
  struct Job;

  void ScheduleStep();
  void Step();
  void Advance(Job& job);
  void Finish(std::string error);

  SceneManager& _scenes;
  Scheduler& _scheduler;
  const Application& _application;
  const ComponentRegistry& _registry;
  std::deque<std::unique_ptr<Job>> _queue;
  Disposable _nextStep;
};

}  // namespace engine
