/*
 * Answers a bot's questions about the running town by looking up the object at a path afresh on
 * each call. Nothing is cached, so an answer holds only for the moment it was asked. A path that
 * finds no object gives false, zero or an empty optional instead of an error, and callers can
 * probe paths freely.
 */
#include "infrastructure/autoplay/town_bot_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/world_label.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "infrastructure/input_script/i_script_town.h"
#include "screens/slot_machine_popup/hold_activation_button.h"

namespace Infrastructure::Autoplay {

namespace {

// By the path the town's scene gives the object, wherever the game has moved it (as a script names it).
const engine::GameObject* Find(InputScript::IScriptTown& town, std::string_view path) { return town.ObjectAt(path); }

}  // namespace

// Empty while no town is playable; ChaosBot::PlanMove then only waits or quits. The result is a
// view, not a copy.
std::string_view TownBotScreen::TownName() const {
  const engine::Scene* scene = _town.PlayableTown();
  return scene != nullptr ? std::string_view(scene->Name()) : std::string_view();
}

bool TownBotScreen::IsShown(std::string_view path) const {
  const engine::GameObject* object = Find(_town, path);
  return object != nullptr && object->ActiveInHierarchy();
}

std::optional<std::string_view> TownBotScreen::TextOf(std::string_view path) const {
  const engine::GameObject* object = Find(_town, path);
  if (object == nullptr) return std::nullopt;
  // A world label wins over a UI text when both are found. Unlike the child queries, this does not
  // check that the object is active.
  if (const auto* label = object->GetComponentInChildren<engine::WorldLabel>(true)) return label->Text();
  if (const auto* text = object->GetComponentInChildren<engine::ui::Text>(true)) return text->GetText();
  return std::nullopt;
}

int TownBotScreen::ShownChildCount(std::string_view path) const {
  const engine::GameObject* object = Find(_town, path);
  if (object == nullptr || !object->ActiveInHierarchy()) return 0;
  const engine::Transform& transform = object->GetTransform();
  int shown = 0;
  for (int i = 0; i < transform.ChildCount(); ++i) {
    // The parent is already known to be active in the hierarchy, so the child's own flag decides.
    // Three children with one switched off give 2; grandchildren are not counted.
    if (transform.GetChild(i).GetGameObject().ActiveSelf()) ++shown;
  }
  return shown;
}

std::optional<glm::vec3> TownBotScreen::ShownChildPosition(std::string_view path) const {
  const engine::GameObject* object = Find(_town, path);
  if (object == nullptr || !object->ActiveInHierarchy()) return std::nullopt;
  const engine::Transform& transform = object->GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    const engine::Transform& child = transform.GetChild(i);
    // The first active child in sibling order, not the nearest one.
    if (child.GetGameObject().ActiveSelf()) return child.Position();
  }
  return std::nullopt;
}

std::optional<glm::vec3> TownBotScreen::PositionOf(std::string_view path) const {
  const engine::GameObject* object = Find(_town, path);
  if (object == nullptr) return std::nullopt;
  // A hidden object still has a position, so a result here does not mean it is shown.
  return object->GetTransform().Position();
}

std::optional<glm::vec3> TownBotScreen::CharacterPosition() const { return _town.CharacterPosition(); }

bool TownBotScreen::CanPress(std::string_view path) const {
  const engine::GameObject* object = Find(_town, path);
  if (object == nullptr || !object->ActiveInHierarchy()) return false;
  // A plain button's answer is final; the spin button's component is looked for only when there is
  // none.
  if (const auto* button = object->GetComponent<engine::ui::Button>()) return button->IsInteractable();
  // The slot machine's spin button is a button of its own kind, locked while the reels turn.
  const auto* spin = object->GetComponent<Screens::SlotMachinePopup::HoldActivationButton>();
  return spin != nullptr && spin->Interactable();
}

}  // namespace Infrastructure::Autoplay
