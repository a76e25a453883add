#pragma once

#include "data/proxies/towns/scene_names.h"
#include "data/types/town_type.h"
#include "engine/reactive/observable.h"

namespace Data::DataProxy::Towns {

// Which town is current, the move to the next one, and the scene that shows the current town.
class ITownsDataProxy {
 public:
  virtual ~ITownsDataProxy() = default;

  // The town that has just been opened.
  virtual engine::Observable<Types::TownType> TownChanged() const = 0;
  virtual bool IsLastTown() const = 0;
  virtual SceneManagement::SceneNames GetCurrentLevelScene() const = 0;
  virtual void OpenNextTown() = 0;
};

}  // namespace Data::DataProxy::Towns
