/*
 * Gathers the component registrations of the engine modules, the screens, the input and the game
 * areas behind one call. Each group adds its own types to the registry passed in, and nothing is
 * kept here. The call has to come before a scene is loaded, since loading relies on the registered
 * types.
 */
#include "infrastructure/component_registration.h"

#include "engine/animation/register_animation_components.h"
#include "engine/core/component_registry.h"
#include "engine/navigation/register_navigation_components.h"
#include "engine/physics/register_physics_components.h"
#include "engine/render/register_render_components.h"
#include "engine/ui/register_ui_components.h"
#include "game/boosters/booster_components.h"
#include "game/camera/camera_components.h"
#include "game/character/character_components.h"
#include "game/town/town_components.h"
#include "game/slot_machine/slot_machine_components.h"
#include "game/district/district_components.h"
#include "game/tutorial/tutorial_components.h"
#include "game/world_components.h"
#include "input/input_components.h"
#include "screens/screen_components.h"

namespace Infrastructure {

// A new component in an existing group belongs in that group's function; a new group needs its
// header included above and a call here, or scenes that use its types cannot be loaded.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  engine::RegisterRenderComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterAnimationComponents(registry);
  engine::RegisterNavigationComponents(registry);
  engine::ui::RegisterUiComponents(registry);
  Screens::RegisterScreenComponents(registry);
  Input::RegisterInputComponents(registry);
  Game::Camera::RegisterCameraComponents(registry);
  Game::Character::RegisterCharacterComponents(registry);
  Game::Town::RegisterTownComponents(registry);
  Game::RegisterWorldComponents(registry);
  Game::SlotMachine::RegisterSlotMachineComponents(registry);
  Game::District::RegisterDistrictComponents(registry);
  Game::Boosters::RegisterBoosterComponents(registry);
  Game::Tutorial::RegisterTutorialComponents(registry);
}

}  // namespace Infrastructure
