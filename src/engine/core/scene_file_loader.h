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

// Loads scene files over several frames, one load at a time in the order asked, in steps:
//   read      assets/scenes/<name>.json, its prefabs expanded;
//   build     its objects, a batch at a time (the background loading priority sets the batch);
//   commit    fill in the references, then hand the built roots to the SceneManager, which replaces the
//             loaded scenes with the new one, and call the completion callback.
// The first step runs the frame after the load is asked for. Paced by objects (the default), a frame
// takes one step: the read, or one batch (the last one commits too). Given a frame budget
// (Application::SceneLoadFrameBudget), a frame takes steps while its load has taken less wall time than
// that. Either way a commit is a frame's last step: the new scene starts before anything else loads.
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
