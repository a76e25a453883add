#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/reactive/observable.h"

namespace engine {
class BoxCollider;
class Collider;
class ObjectRemap;
class Scheduler;
class Transform;
class WorldLabel;
}  // namespace engine

namespace Game::InteractionArea {

// A place on the ground where the player pays for something by standing in it: its trigger volume (a
// box collider on the same object), its payment label, and the stack of dollar notes that grows on it
// as packages arrive, DollarsInRow notes across (+x) and DollarsInColumn rows deep (−z) per layer.
class PurchasingInteractionAreaView : public engine::ComponentOf<PurchasingInteractionAreaView> {
 public:
  static constexpr int DollarsInRow = 4;
  static constexpr int DollarsInColumn = 6;

  // Set in the scene.
  engine::WorldLabel* dollarsText = nullptr;
  engine::Transform* dollarsRoot = nullptr;

  engine::Transform& DollarsRoot() const;
  glm::vec3 Position() const;
  void SetDollarsText(std::string_view text);
  // World position of note number `dollarIndex` (from 0) of a stack of notes of `dollarSize`.
  glm::vec3 GetDollarPosition(glm::vec3 dollarSize, int dollarIndex) const;

  // The bodies entering and leaving the area's trigger volume; empty without one. A character already
  // standing in it when a listener comes counts as entering (EntriesOf, at the scheduler's next step).
  engine::Observable<engine::Collider*> TriggerEntered(engine::Scheduler& scheduler) const;
  engine::Observable<engine::Collider*> TriggerExited() const;
  engine::BoxCollider* Trigger() const;

  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("dollarsText", &PurchasingInteractionAreaView::dollarsText),
                      engine::Field("dollarsRoot", &PurchasingInteractionAreaView::dollarsRoot)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;
};

}  // namespace Game::InteractionArea
