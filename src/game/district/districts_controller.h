#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/types/district_type.h"
#include "engine/reactive/disposable.h"
#include "game/district/district_collaborators.h"

namespace Game::District {

class District;
class DistrictView;

// The districts of a town scene. At the scene's build only the views of opened districts are shown; at
// its activation (one frame later, before the tutorial) each opened district gets its District, and so
// its buildings; a district bought later is shown and made on its purchase, with a heavy haptic.
class DistrictsController {
 public:
  // The views are scene objects, one per district type (a repeated type is logged and left out).
  DistrictsController(const std::vector<DistrictView*>& districtViews, DistrictCollaborators collaborators);
  ~DistrictsController();
  DistrictsController(const DistrictsController&) = delete;
  DistrictsController& operator=(const DistrictsController&) = delete;

  void Initialize();
  void Activate();
  void Dispose();

  // The tutorial locks the first district's upgrades areas, its next-region area and its last
  // building's area while it runs.
  void SetIsTutorial(bool isTutorial);
  // std::out_of_range for a district that has not been made (not open, or not activated yet).
  District& GetDistrict(Data::Types::DistrictType districtType) const;
  bool HasDistrict(Data::Types::DistrictType districtType) const { return _districts.contains(districtType); }

 private:
  void OpenDistrict(Data::Types::DistrictType districtType);
  // Shows and makes the district of an opened type; logs and makes nothing when the scene lacks its view.
  void CreateDistrict(Data::Types::DistrictType districtType);

  DistrictCollaborators _collaborators;
  std::map<Data::Types::DistrictType, DistrictView*> _districtViews;
  std::map<Data::Types::DistrictType, std::unique_ptr<District>> _districts;
  engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Game::District
