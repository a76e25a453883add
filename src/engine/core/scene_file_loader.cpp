/*
 * Turns queued scene requests into loaded scenes, one small step per scheduler callback. Load
 * queues a job, and Step drives the front job through Advance, first reading and parsing the file,
 * then building objects in batches under a detached holder, and finally handing that holder to the
 * SceneManager. The caller watches progress through the operation it shares with the job. An
 * exception before the commit ends in Finish, which drops the half-built objects and moves on to
 * the next job.
 */
#include "engine/core/scene_file_loader.h"

#include <chrono>
#include <exception>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/scene_document.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"

namespace engine {

namespace {

// A file with hundreds of unknown fields would otherwise flood the log.
constexpr std::size_t MaxWarningLines = 20;

}  // namespace

struct SceneFileLoader::Job {
  // The commit has no stage of its own: it runs in the same step as the batch that completes the
  // build.
  enum class Stage { Read, Build };

  std::shared_ptr<SceneLoadOperation> operation;
  std::function<void()> onCompleted;
  Stage stage = Stage::Read;
  // Declared before the builder, which refers to it, so the builder goes first.
  std::unique_ptr<GameObject> holder;
  std::unique_ptr<SceneBuilder> builder;
};

SceneFileLoader::SceneFileLoader(SceneManager& scenes, Scheduler& scheduler, const Application& application,
                                 const ComponentRegistry& registry)
    : _scenes(scenes), _scheduler(scheduler), _application(application), _registry(registry) {}

// Defaulted here, where Job is complete, because destroying the queue deletes its jobs.
SceneFileLoader::~SceneFileLoader() = default;

int SceneFileLoader::BatchSize(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::Low:
      return 64;
    case ThreadPriority::BelowNormal:
      return 128;
    case ThreadPriority::Normal:
      return 256;
    case ThreadPriority::High:
      return 0;  // everything at once
  }
  // Reached only by a value outside the enumerators; it loads at the Normal rate.
  return 256;
}

std::shared_ptr<const SceneLoadOperation> SceneFileLoader::Load(std::string sceneName, std::function<void()> onCompleted) {
  auto operation = std::make_shared<SceneLoadOperation>(sceneName);
  // The name becomes part of a file path, so it is checked before anything is queued. A refused
  // load returns an operation that is already done, and its callback is dropped.
  if (!IsSafeAssetName(sceneName)) {
    operation->_error = "Scene \"" + sceneName + "\" not loaded: not a scene name";
    operation->_done = true;
    Log::Error(operation->_error);
    return operation;
  }
  auto job = std::make_unique<Job>();
  job->operation = operation;
  job->onCompleted = std::move(onCompleted);
  _queue.push_back(std::move(job));
  // With a longer queue, a step is already pending or running and will reschedule itself.
  if (_queue.size() == 1) ScheduleStep();
  return operation;
}

void SceneFileLoader::ScheduleStep() {
  _nextStep = _scheduler.NextFrame([this] { Step(); });
}

void SceneFileLoader::Step() {
  // Wall time, not game time: the budget is the window's, whose frames are as long as they take.
  using Clock = std::chrono::steady_clock;
  const double budget = _application.SceneLoadFrameBudget();
  const Clock::time_point frameStart = Clock::now();
  while (!_queue.empty()) {
    // Held: a finished job leaves the queue inside Advance.
    const std::shared_ptr<SceneLoadOperation> operation = _queue.front()->operation;
    try {
      Advance(*_queue.front());
    } catch (const std::exception& error) {
      if (!operation->IsDone()) {
        Finish("Scene " + operation->SceneName() + " not loaded: " + error.what());
        return;
      }
      // After the commit the scene is in; whatever went wrong later is only reported.
      Log::Error("Scene " + operation->SceneName() + " loaded, then: " + error.what());
    }
    // The budget is checked after a step, so a frame can overrun it: with 10 ms and steps of 4 ms,
    // three steps run and the frame spends 12 ms.
    if (operation->IsDone() || budget <= 0.0) break;
    if (std::chrono::duration<double>(Clock::now() - frameStart).count() >= budget) break;
  }
  if (!_queue.empty()) ScheduleStep();
}

void SceneFileLoader::Advance(Job& job) {
  const std::string& name = job.operation->SceneName();
  if (job.stage == Job::Stage::Read) {
    const std::string file = AssetPath("scenes/" + name + ".json");
    // Prefabs are read once per load, however many instances the scene has.
    auto prefabs = std::make_shared<std::map<std::string, std::pair<std::string, nlohmann::json>>>();
    // Returning a reference into the map is sound because std::map keeps its elements in place
    // while nested prefabs are added.
    const SceneDocument::PrefabSource source = [prefabs](const std::string& prefabName, std::string& fileName) -> const nlohmann::json& {
      auto found = prefabs->find(prefabName);
      if (found == prefabs->end()) {
        std::string path = AssetPath("prefabs/" + prefabName + ".json");
        nlohmann::json parsed = SceneDocument::ParseJson(SceneDocument::ReadFile(path), path);
        found = prefabs->emplace(prefabName, std::make_pair(std::move(path), std::move(parsed))).first;
      }
      fileName = found->second.first;
      return found->second.second;
    };
    SceneDocument document = SceneDocument::Parse(SceneDocument::ReadFile(file), file, source);
    job.holder = SceneManager::CreateDetachedObject(name + " (loading)");
    job.builder = std::make_unique<SceneBuilder>(std::move(document), _registry, *job.holder);
    job.stage = Job::Stage::Build;
    job.operation->_progress = 0.1f;
    return;
  }

  if (!job.builder->BuildSome(BatchSize(_application.BackgroundLoadingPriority()))) {
    // Reached only while objects remain, so the count is not zero. With 512 of 1024 built,
    // progress is 0.1 + 0.8 * 0.5 = 0.5.
    const float built = static_cast<float>(job.builder->BuiltCount()) / static_cast<float>(job.builder->ObjectCount());
    job.operation->_progress = 0.1f + 0.8f * built;
    return;
  }
  job.builder->ResolveReferences();

  const std::vector<std::string>& warnings = job.builder->Warnings();
  for (std::size_t i = 0; i < warnings.size() && i < MaxWarningLines; ++i) Log::Warning("Scene " + name + ": " + warnings[i]);
  if (warnings.size() > MaxWarningLines) {
    Log::Warning("Scene " + name + ": " + std::to_string(warnings.size() - MaxWarningLines) + " more warnings");
  }
  // The builder refers to the holder, so it goes before the holder is given away, but only after
  // its warnings are logged.
  job.builder.reset();

  // From here the load cannot fail: the old scenes go and the new one wakes up.
  std::unique_ptr<Job> finished = std::move(_queue.front());
  _queue.pop_front();
  finished->operation->_progress = 1.f;
  // Set before the commit so that Step treats a later exception as a problem in a loaded scene,
  // not a failed load.
  finished->operation->_done = true;
  _scenes.CommitLoadedScene(name, std::move(finished->holder));
  if (finished->onCompleted) InvokeGuarded("scene load callback", finished->onCompleted);
}

// Ends the front job as failed. It schedules the next job itself because Step returns straight
// after calling it.
void SceneFileLoader::Finish(std::string error) {
  std::unique_ptr<Job> failed = std::move(_queue.front());
  _queue.pop_front();
  failed->builder.reset();
  failed->holder.reset();
  failed->operation->_error = std::move(error);
  failed->operation->_done = true;
  failed->operation->_progress = 1.f;
  Log::Error(failed->operation->_error);
  if (!_queue.empty()) ScheduleStep();
}

}  // namespace engine
