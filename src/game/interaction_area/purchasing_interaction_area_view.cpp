/*
 * Places the notes of a payment on the ground and passes on who walks in or out of the area's
 * trigger. Positions are worked out from the note's size and number alone, so nothing about the
 * stack is stored here. Both scene references and the collider may be missing, and each use has a
 * fallback.
 */
#include "game/interaction_area/purchasing_interaction_area_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/world_label.h"
#include "game/interaction_area/trigger_entries.h"

namespace Game::InteractionArea {

engine::Transform& PurchasingInteractionAreaView::DollarsRoot() const {
  return dollarsRoot != nullptr ? *dollarsRoot : GetTransform();
}

glm::vec3 PurchasingInteractionAreaView::Position() const { return GetTransform().Position(); }

void PurchasingInteractionAreaView::SetDollarsText(std::string_view text) {
  if (dollarsText != nullptr) dollarsText->SetText(text);
}

// Fills a layer of 4 × 6 = 24 notes before starting the next. Note 30 is number 6 in layer 1, so
// it lies 2 notes along x, 1 row back along z and 1.5 note heights up. The offsets follow the
// world axes, whatever the root's rotation.
glm::vec3 PurchasingInteractionAreaView::GetDollarPosition(glm::vec3 dollarSize, int dollarIndex) const {
  constexpr int perLayer = DollarsInRow * DollarsInColumn;
  const int inLayer = dollarIndex % perLayer;
  const glm::vec3 root = DollarsRoot().Position();
  return {root.x + dollarSize.x * static_cast<float>(inLayer % DollarsInRow),
          root.y + dollarSize.y * static_cast<float>(dollarIndex / perLayer) + dollarSize.y * 0.5f,
          root.z - dollarSize.z * static_cast<float>(inLayer / DollarsInRow)};
}

engine::BoxCollider* PurchasingInteractionAreaView::Trigger() const {
  return GetGameObject().GetComponent<engine::BoxCollider>();
}

engine::Observable<engine::Collider*> PurchasingInteractionAreaView::TriggerEntered(
    engine::Scheduler& scheduler) const {
  if (engine::BoxCollider* trigger = Trigger()) return EntriesOf(*trigger, scheduler);
  return engine::Observable<engine::Collider*>();
}

engine::Observable<engine::Collider*> PurchasingInteractionAreaView::TriggerExited() const {
  if (engine::BoxCollider* trigger = Trigger()) return trigger->TriggerExited();
  return engine::Observable<engine::Collider*>();
}

void PurchasingInteractionAreaView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::InteractionArea
