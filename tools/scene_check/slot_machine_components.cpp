#include "slot_machine_components.h"

#include <stdexcept>

namespace scene_gen {

namespace {

Json& Child(Json& object, const std::string& name) {
  for (Json& child : object["children"]) {
    if (child.value("name", std::string()) == name) return child;
  }
  throw std::logic_error("the generator's slot machine has no " + name);
}

}  // namespace

void AddSlotMachineComponents(std::map<std::string, Json>& prefabs) {
  Json& machine = prefabs.at("SlotMachine");
  AddComponent(machine, Json{{"type", "SlotMachineView"},
                             {"interactionAreaView", Reference("Area")},
                             {"tokensRoot", Reference("TokensRoot")},
                             {"arrowView", Reference("Arrow")}});
  // On the machine's instance of the arrow, not on the arrow prefab: the tutorial's arrows are made
  // from the same prefab with a view of their own.
  AddComponent(Child(machine, "Arrow"), Json{{"type", "ArrowView"}, {"arrowTransform", Reference("Arrow/ArrowMesh")}});
}

}  // namespace scene_gen
