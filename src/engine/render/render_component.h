#pragma once

#include <cstddef>

#include "engine/core/component.h"

namespace engine {

class RenderWorld;

// A component the backend draws or the render world runs: it joins the current RenderWorld's lists
// while it is enabled on an active object, so a frame walks plain lists instead of searching the scene.
// Without a render world it is plain data (and a world made later picks it up).
class RenderComponent : public Component {
 public:
  // The world this component is listed in, or nullptr.
  RenderWorld* World() const { return _world; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  RenderComponent() = default;
  RenderComponent(const RenderComponent& other) : Component(other) {}

 private:
  friend class RenderWorld;
  virtual void AddTo(RenderWorld& world) = 0;
  virtual void RemoveFrom(RenderWorld& world) = 0;

  RenderWorld* _world = nullptr;
  // Where it stands in its world's list, for the lists kept in no particular order.
  std::size_t _listIndex = static_cast<std::size_t>(-1);
};

}  // namespace engine
