#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/runtime.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {

class Camera;
class CameraBrain;
class EnvironmentLighting;
class Light;
class MeshRenderer;
class ParticleEffect;
class RenderComponent;
class VirtualCamera;
class WorldLabel;

// What a backend draws each frame, as lists it walks without searching the scene or allocating: the
// render components register while enabled on an active object (a world made after them finds them).
// As a system of its runtime it runs the particle effects (Update) and the camera brains (LateUpdate,
// after the frame's movement), so headless runs see them exactly as a window would.
//
// One world serves a Runtime and is Current() for its lifetime (the most recent one wins). It may end
// before or after its runtime and its components.
class RenderWorld final : public ISystem {
 public:
  // After the tweens (100): cameras follow where things ended up this frame.
  static constexpr int SystemOrder = 200;

  explicit RenderWorld(Runtime& runtime, int order = SystemOrder);
  ~RenderWorld() override;
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  // Throws std::logic_error when there is none.
  static RenderWorld& Current();
  static bool HasCurrent();
  static RenderWorld* CurrentOrNull();

  std::span<MeshRenderer* const> MeshRenderers() const { return _meshRenderers; }
  std::span<Light* const> Lights() const { return _lights; }
  std::span<ParticleEffect* const> ParticleEffects() const { return _particleEffects; }
  std::span<Camera* const> Cameras() const { return _cameras; }
  std::span<VirtualCamera* const> VirtualCameras() const { return _virtualCameras; }
  std::span<CameraBrain* const> CameraBrains() const { return _cameraBrains; }
  std::span<WorldLabel* const> WorldLabels() const { return _worldLabels; }

  // The first directional light listed (the scene's sun), or nullptr.
  Light* MainLight() const;
  // The camera with the highest depth (the first listed among equals), or nullptr.
  Camera* MainCamera() const;
  EnvironmentLighting* Environment() const { return _environments.empty() ? nullptr : _environments.front(); }

  // Ambient light as last computed: the environment's colour × intensity when it was enabled or when
  // UpdateEnvironmentLighting last ran (changes to the environment wait for that call, as baked
  // lighting does); dark grey without an environment.
  Color AmbientLight() const { return _ambient; }
  // Recomputes the ambient light from the current environment and tells the backend to refresh its own.
  void UpdateEnvironmentLighting();
  std::uint64_t EnvironmentUpdateCount() const { return _environmentUpdates; }
  Observable<> EnvironmentUpdated() const { return _environmentUpdated.AsObservable(); }

  void Update(float deltaSeconds) override;
  void LateUpdate(float deltaSeconds) override;

  // Registration, called by the components.
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);
  void Add(EnvironmentLighting& environment);
  void Remove(EnvironmentLighting& environment);
  void Add(WorldLabel& label);
  void Remove(WorldLabel& label);

 private:
  friend class RenderComponent;
  struct RuntimeLink;

  void Register(RenderComponent& component);
  void Unlink(RenderComponent& component);
  void ComputeAmbient();
  // The lists whose order does not matter keep each member's place in its component, so one switched on
  // or off (a pooled token or note: hundreds a minute) joins or leaves without a search of the list.
  template <class T>
  static void AppendIndexed(std::vector<T*>& list, T& item);
  template <class T>
  static void EraseIndexed(std::vector<T*>& list, T& item);

  std::shared_ptr<RuntimeLink> _runtime;
  RenderWorld* _previous = nullptr;
  std::vector<MeshRenderer*> _meshRenderers;
  std::vector<Light*> _lights;
  std::vector<ParticleEffect*> _particleEffects;
  std::vector<Camera*> _cameras;
  std::vector<VirtualCamera*> _virtualCameras;
  std::vector<CameraBrain*> _cameraBrains;
  std::vector<EnvironmentLighting*> _environments;
  std::vector<WorldLabel*> _worldLabels;
  Color _ambient{0.2f, 0.2f, 0.2f, 1.f};
  std::uint64_t _environmentUpdates = 0;
  Subject<> _environmentUpdated;
};

}  // namespace engine
