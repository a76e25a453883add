/*
 * Builds the presenters in its constructor and finds them again by their view's address. The map
 * owns them and is not changed afterwards, so a reference from GetPresenter holds as long as the
 * controller lives. The views are only pointed at.
 */
#include "game/interaction_area/purchasing_interaction_areas_controller.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "game/interaction_area/purchasing_interaction_area_presenter.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"

namespace Game::InteractionArea {

PurchasingInteractionAreasController::PurchasingInteractionAreasController(
    const std::vector<PurchasingInteractionAreaView*>& views, Dollar::DollarFactory& dollarFactory,
    const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy, VibrationManager& vibrationManager) {
  for (PurchasingInteractionAreaView* view : views) {
    // Each view is dereferenced here, so none may be null.
    _purchasingInteractionAreas.emplace(
        view, std::make_unique<PurchasingInteractionAreaPresenter>(*view, dollarFactory, characterDataProxy,
                                                                   vibrationManager));
  }
}

// Defined here, where the presenter is a complete type, because unique_ptr needs that to destroy
// it and the header only forward-declares it.
PurchasingInteractionAreasController::~PurchasingInteractionAreasController() = default;

PurchasingInteractionAreaPresenter& PurchasingInteractionAreasController::GetPresenter(
    const PurchasingInteractionAreaView& view) const {
  auto found = _purchasingInteractionAreas.find(&view);
  if (found == _purchasingInteractionAreas.end()) {
    throw std::out_of_range("no purchasing interaction area " + view.GetGameObject().Name());
  }
  return *found->second;
}

}  // namespace Game::InteractionArea
