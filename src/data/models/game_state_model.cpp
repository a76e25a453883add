#include "data/models/game_state_model.h"

#include <cmath>

#include "utils/time_text.h"

namespace Data::Models {

double RoundToCents(double value) {
  // Beyond 1e16 a double has no fractional digits left, and scaling by 100 could overflow.
  if (!(std::fabs(value) < 1e16)) return value;
  // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
  return std::nearbyint(value * 100.0) / 100.0;
}

void GameStateModel::SetDollars(const BigNumber& value) { _dollars = BigNumber(RoundToCents(value.ToDouble())); }

std::unique_ptr<GameStateModel> GameStateModel::CreateEmptyGameStateModel() {
  auto model = std::make_unique<GameStateModel>();
  model->stateVersion = 1;
  model->lastSeenAt = Utils::Utils::GetCurrentUtcTime();
  model->_dollars = BigNumber();
  model->townType = Types::TownType::Town1;
  model->townNumber = 1;
  model->characterModel = CharacterModel{std::nullopt, std::nullopt, 1, 1, 1};

  auto district = std::make_unique<DistrictModel>();
  district->districtType = Types::DistrictType::District1;
  district->nextRegionPurchaseDollars = BigNumber();
  district->incomeUpgradeLevel = 1;
  for (bool purchased : {true, false, false}) {
    auto building = std::make_unique<BuildingModel>();
    building->isPurchased = purchased;
    district->buildingModels.push_back(std::move(building));
  }
  model->districtModels.push_back(std::move(district));

  model->tutorialModel.tutorialStep = Data::Types::TutorialStep::StartedTutorial;
  model->slotMachineModel.spinPrice = 1;
  return model;
}

}  // namespace Data::Models
