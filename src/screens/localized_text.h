#pragma once

#include <string>
#include <utility>

#include "engine/core/component.h"

namespace engine {
class SceneReader;
}

namespace Screens {

// Puts the localised text of its key into the Text beside it when the object wakes: the fixed labels of
// the screens (titles, row names) live in the localisation tables, not in the scene.
class LocalizedText final : public engine::ComponentOf<LocalizedText> {
 public:
  void Awake() override;
  // Scene-file fields: "key" (a localisation key such as "^Upgrades").
  void ReadFields(const engine::SceneReader& reader);

  const std::string& Key() const { return _key; }
  void SetKey(std::string key) { _key = std::move(key); }

 private:
  std::string _key;
};

}  // namespace Screens
