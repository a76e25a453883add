/*
 * Keeps the districts of a town in step with what has been purchased. Initialize only switches
 * views, Activate then makes a District for each opened type and starts listening for purchases,
 * and Dispose ends both. Activation and purchase meet in CreateDistrict, which makes at most one
 * District per type. SetIsTutorial and GetDistrict work on districts already made: without one the
 * first logs a warning and the second throws.
 */
#include "game/district/districts_controller.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/districts/type_names.h"
#include "data/proxies/mini_helper/i_mini_helper_data_proxy.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/building/building.h"
#include "game/district/district.h"
#include "game/district/district_view.h"
#include "services/haptics/vibration_manager.h"

namespace Game::District {

namespace {
using Data::Types::DistrictType;

// A type without a name is given by its number, so the log still tells which one it was: an
// unnamed value 7 becomes "district 7".
std::string NameOf(DistrictType type) {
  const std::string_view name = Data::DataProxy::Districts::DistrictTypeName(type);
  return name.empty() ? "district " + std::to_string(static_cast<int>(type)) : std::string(name);
}
}  // namespace

DistrictsController::DistrictsController(const std::vector<DistrictView*>& districtViews,
                                         DistrictCollaborators collaborators)
    : _collaborators(std::move(collaborators)) {
  for (DistrictView* view : districtViews) {
    if (view == nullptr) continue;
    // emplace leaves an existing entry alone, so the first view of a type wins and a later one is
    // neither shown nor hidden from here.
    if (!_districtViews.emplace(view->DistrictType(), view).second) {
      engine::Log::Error("District view " + view->GetGameObject().Name() + " repeats " + NameOf(view->DistrictType()) +
                         "; it is left out");
    }
  }
}

DistrictsController::~DistrictsController() { Dispose(); }

void DistrictsController::Initialize() {
  for (auto& [type, view] : _districtViews) view->SetActive(_collaborators.districtsDataProxy.IsPurchased(type));
}

void DistrictsController::Activate() {
  // Calls CreateDistrict directly and not OpenDistrict, so districts bought earlier appear without
  // the haptic and without resetting the withheld dollars.
  for (const Data::Models::DistrictModel* model : _collaborators.districtsDataProxy.GetDistrictModels()) {
    CreateDistrict(model->districtType);
  }
  _collaborators.districtsDataProxy.DistrictPurchased()
      .Subscribe([this](const DistrictType& type) { OpenDistrict(type); })
      .AddTo(_compositeDisposable);
}

void DistrictsController::Dispose() {
  // The purchase subscription goes before the districts, so that a purchase announced while they
  // are being destroyed cannot make a new one.
  _compositeDisposable.Dispose();
  _districts.clear();
}

void DistrictsController::OpenDistrict(DistrictType districtType) {
  // The packages in the air were paid for nothing once the price was reached.
  _collaborators.miniHelperDataProxy.ResetWithheldDollars();
  CreateDistrict(districtType);
  _collaborators.vibrationManager.Haptic(engine::HapticPattern::HeavyImpact);
}

void DistrictsController::CreateDistrict(DistrictType districtType) {
  if (_districts.contains(districtType)) {
    engine::Log::Warning(NameOf(districtType) + " is already open; it is not made twice");
    return;
  }
  auto view = _districtViews.find(districtType);
  if (view == _districtViews.end()) {
    engine::Log::Error("The town has no view of " + NameOf(districtType) + "; the district is left out");
    return;
  }
  // Shown before it is made: its buildings' views wake when they are first shown, and are set up after.
  // Also at activation, for a district bought after the scene's build hid it.
  view->second->SetActive(true);
  // The district keeps a reference to _collaborators, so this controller's copy must outlive it.
  // The destructor sees to that by clearing the districts through Dispose before the members go.
  _districts.emplace(districtType, std::make_unique<District>(*view->second, _collaborators));
}

void DistrictsController::SetIsTutorial(bool isTutorial) {
  // The tutorial concerns District1 alone, whichever other districts are open.
  auto first = _districts.find(DistrictType::District1);
  if (first == _districts.end()) {
    engine::Log::Warning("The tutorial mode was switched before District1 was made; nothing is locked");
    return;
  }
  first->second->SetIsTutorial(isTutorial);
  // GetLastBuilding throws for a district without buildings, hence the count first. The flag is
  // inverted because this call takes whether the area is active, not whether it is locked.
  if (first->second->BuildingCount() > 0) first->second->GetLastBuilding().SetActiveInteractionArea(!isTutorial);
}

District& DistrictsController::GetDistrict(DistrictType districtType) const {
  auto found = _districts.find(districtType);
  if (found == _districts.end()) throw std::out_of_range(NameOf(districtType) + " has not been made");
  return *found->second;
}

}  // namespace Game::District
