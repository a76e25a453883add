#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}
namespace Game {
class VibrationManager;
}
namespace Game::Dollar {
class DollarFactory;
}

namespace Game::InteractionArea {

class PurchasingInteractionAreaPresenter;
class PurchasingInteractionAreaView;

// One presenter for every purchasing area of the town scene, made at once; buildings and districts take
// their area's presenter from here.
class PurchasingInteractionAreasController {
 public:
  PurchasingInteractionAreasController(const std::vector<PurchasingInteractionAreaView*>& views,
                                       Dollar::DollarFactory& dollarFactory,
                                       const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                                       VibrationManager& vibrationManager);
  ~PurchasingInteractionAreasController();
  PurchasingInteractionAreasController(const PurchasingInteractionAreasController&) = delete;
  PurchasingInteractionAreasController& operator=(const PurchasingInteractionAreasController&) = delete;

  // Throws std::out_of_range for a view that is not one of the scene's areas.
  PurchasingInteractionAreaPresenter& GetPresenter(const PurchasingInteractionAreaView& view) const;

 private:
  std::unordered_map<const PurchasingInteractionAreaView*, std::unique_ptr<PurchasingInteractionAreaPresenter>>
      _purchasingInteractionAreas;
};

}  // namespace Game::InteractionArea
