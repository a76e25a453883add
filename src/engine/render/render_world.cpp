/*
 * Keeps the lists of enabled render components and runs particle effects and camera brains each
 * frame. A component enters through OnEnable, Register and its own AddTo, which picks the matching
 * Add overload; OnDisable takes the reverse path through RemoveFrom. The component's _world
 * pointer records membership and must agree with the lists. Worlds stand in a shared stack whose
 * last entry is current, and a link object shared with a marker in the scene tells a world whether
 * its runtime still exists, so either may be destroyed first.
 */
#include "engine/render/render_world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/environment_lighting.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/world_label.h"
#include "engine/render/virtual_camera.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a world created during static initialisation
// still finds it ready.
std::vector<RenderWorld*>& LiveWorlds() {
  static std::vector<RenderWorld*> worlds;
  return worlds;
}

template <class T>
void Append(std::vector<T*>& list, T& item) {
  // The search keeps an item from being listed twice; these lists are expected to stay short.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Keeps the order: the first light and the first environment are the scene's main ones.
template <class T>
void EraseOrdered(std::vector<T*>& list, T& item) {
  const auto found = std::find(list.begin(), list.end(), &item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

template <class T>
void RenderWorld::AppendIndexed(std::vector<T*>& list, T& item) {
  RenderComponent& member = item;
  // The stored index alone proves nothing, since it may be left over from an earlier world, so the
  // slot must also hold this very item. Otherwise the item goes to the end: in a list of 3 it gets
  // index 3.
  if (member._listIndex < list.size() && list[member._listIndex] == &item) return;
  member._listIndex = list.size();
  list.push_back(&item);
}

// Order does not matter to these lists, and there are many of them: swap with the last.
template <class T>
void RenderWorld::EraseIndexed(std::vector<T*>& list, T& item) {
  RenderComponent& member = item;
  const std::size_t at = member._listIndex;
  // Covers an item that was never listed, whose index of -1 is the largest size_t, and one whose
  // index is stale.
  if (at >= list.size() || list[at] != &item) return;
  // Removing index 1 of 4 moves the item at 3 into slot 1 and sets its index to 1. When the item
  // is itself the last, it is written onto itself, which is why its index is cleared only after
  // the pop.
  list[at] = list.back();
  static_cast<RenderComponent&>(*list[at])._listIndex = at;
  list.pop_back();
  member._listIndex = static_cast<std::size_t>(-1);
}

// Whether the runtime still lives: a marker object in its persistent scene hears of its end.
struct RenderWorld::RuntimeLink {
  Runtime* runtime = nullptr;
  // Stays null when the runtime was not the current one at construction.
  GameObject* marker = nullptr;
};

void RenderComponent::OnEnable() {
  if (_world == nullptr) {
    if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Register(*this);
  }
}

void RenderComponent::OnDisable() {
  if (_world != nullptr) {
    RenderWorld* world = _world;
    // Cleared before RemoveFrom, so the component already counts as unlisted while it leaves; the
    // local copy keeps the world reachable.
    _world = nullptr;
    RemoveFrom(*world);
  }
}

RenderWorld::RenderWorld(Runtime& runtime, int order) : _runtime(std::make_shared<RuntimeLink>()) {
  _runtime->runtime = &runtime;
  runtime.AddSystem(this, order);
  LiveWorlds().push_back(this);
  // The marker is created through GameObject::Create, which names no runtime, so this is done only
  // when the given runtime is the current one.
  if (Runtime::HasCurrent() && &Runtime::Current() == &runtime) {
    GameObject& marker = GameObject::Create("RenderWorld");
    marker.DontDestroyOnLoad();
    _runtime->marker = &marker;
    // The weak pointer lets the marker outlive the world: once the link is gone, the callback does
    // nothing.
    marker.AddDisposable(Disposable([weak = std::weak_ptr<RuntimeLink>(_runtime)] {
      if (auto link = weak.lock()) *link = RuntimeLink{};
    }));
    // Components enabled before the world existed.
    for (RenderComponent* component : GameObject::FindObjectsOfType<RenderComponent>()) {
      // Components still listed in another world are left there.
      if (component->IsActiveAndEnabled() && component->_world == nullptr) Register(*component);
    }
  }
}

RenderWorld::~RenderWorld() {
  std::erase(LiveWorlds(), this);
  // Only clears the back pointers. Calling OnDisable instead would erase from the list being
  // walked. The components stay enabled with no world, so a world made later can adopt them.
  auto unlinkAll = [this](auto& list) {
    for (auto* component : list) Unlink(*component);
    list.clear();
  };
  unlinkAll(_meshRenderers);
  unlinkAll(_lights);
  unlinkAll(_particleEffects);
  unlinkAll(_worldLabels);
  unlinkAll(_cameras);
  unlinkAll(_virtualCameras);
  unlinkAll(_cameraBrains);
  unlinkAll(_environments);
  // Null once the marker has reported the runtime's end, and then there is nothing left to
  // unregister from.
  if (Runtime* runtime = _runtime->runtime) {
    runtime->RemoveSystem(this);
    // Copied out because the next line empties the link, so the marker's own callback finds it
    // already cleared.
    GameObject* marker = _runtime->marker;
    *_runtime = RuntimeLink{};
    if (marker != nullptr) GameObject::DestroyImmediate(*marker);
  }
}

// When the newest world is destroyed, the one created before it becomes current again.
RenderWorld* RenderWorld::CurrentOrNull() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

bool RenderWorld::HasCurrent() { return !LiveWorlds().empty(); }

RenderWorld& RenderWorld::Current() {
  RenderWorld* world = CurrentOrNull();
  if (world == nullptr) throw std::logic_error("No render world exists");
  return *world;
}

void RenderWorld::Register(RenderComponent& component) {
  // Set before AddTo, so the component already knows its world when it joins the list.
  component._world = this;
  component.AddTo(*this);
}

void RenderWorld::Unlink(RenderComponent& component) { component._world = nullptr; }

Light* RenderWorld::MainLight() const {
  for (Light* light : _lights) {
    if (light->Type() == LightType::Directional) return light;
  }
  return nullptr;
}

Camera* RenderWorld::MainCamera() const {
  Camera* main = nullptr;
  for (Camera* camera : _cameras) {
    // The strict comparison keeps the earlier camera on a tie: with depths 0, 5, 5 the second is
    // chosen.
    if (main == nullptr || camera->Depth() > main->Depth()) main = camera;
  }
  return main;
}

void RenderWorld::ComputeAmbient() {
  const EnvironmentLighting* environment = Environment();
  // Without an environment the previous ambient value stays.
  if (environment == nullptr) return;
  const Color color = environment->AmbientColor();
  const float intensity = environment->AmbientIntensity();
  // Channels are not clamped: 0.8 at intensity 2 gives 1.6. Alpha is fixed at 1.
  _ambient = Color{color.r * intensity, color.g * intensity, color.b * intensity, 1.f};
}

void RenderWorld::UpdateEnvironmentLighting() {
  ComputeAmbient();
  // Ambient and count are both updated before subscribers are told, so they read the new values.
  ++_environmentUpdates;
  _environmentUpdated.OnNext();
}

void RenderWorld::Update(float deltaSeconds) {
  // Indexed: an effect may be disabled by game code reacting to nothing here, but keep it safe.
  for (std::size_t i = 0; i < _particleEffects.size(); ++i) {
    if (_particleEffects[i]->IsPlaying()) _particleEffects[i]->Simulate(deltaSeconds);
  }
}

void RenderWorld::LateUpdate(float deltaSeconds) {
  // The size is read again on each pass, so the bound follows changes a Tick makes to the list.
  for (std::size_t i = 0; i < _cameraBrains.size(); ++i) _cameraBrains[i]->Tick(deltaSeconds);
}

void RenderWorld::Add(MeshRenderer& renderer) { AppendIndexed(_meshRenderers, renderer); }
void RenderWorld::Remove(MeshRenderer& renderer) { EraseIndexed(_meshRenderers, renderer); }
void RenderWorld::Add(Light& light) { Append(_lights, light); }
void RenderWorld::Remove(Light& light) { EraseOrdered(_lights, light); }
void RenderWorld::Add(ParticleEffect& effect) { AppendIndexed(_particleEffects, effect); }
void RenderWorld::Remove(ParticleEffect& effect) { EraseIndexed(_particleEffects, effect); }
void RenderWorld::Add(WorldLabel& label) { AppendIndexed(_worldLabels, label); }
void RenderWorld::Remove(WorldLabel& label) { EraseIndexed(_worldLabels, label); }
void RenderWorld::Add(Camera& camera) { Append(_cameras, camera); }
void RenderWorld::Remove(Camera& camera) { EraseOrdered(_cameras, camera); }
void RenderWorld::Add(VirtualCamera& camera) { Append(_virtualCameras, camera); }
void RenderWorld::Remove(VirtualCamera& camera) { EraseOrdered(_virtualCameras, camera); }
void RenderWorld::Add(CameraBrain& brain) { Append(_cameraBrains, brain); }
void RenderWorld::Remove(CameraBrain& brain) { EraseOrdered(_cameraBrains, brain); }

void RenderWorld::Add(EnvironmentLighting& environment) {
  Append(_environments, environment);
  // Uses the front of the list, so adding a second environment recomputes from the first.
  ComputeAmbient();
}

void RenderWorld::Remove(EnvironmentLighting& environment) { EraseOrdered(_environments, environment); }

}  // namespace engine
