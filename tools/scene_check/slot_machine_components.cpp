#include "slot_machine_components.h"

#include <stdexcept>

#include "game/arrow/arrow_view.h"
#include "game/slot_machine/slot_machine_view.h"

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
  using Game::SlotMachine::SlotMachineView;
  AddComponent(machine, Json{{"type", "SlotMachineView"},
                             {FieldName<SlotMachineView>(&SlotMachineView::interactionAreaView), Reference("Area")},
                             {FieldName<SlotMachineView>(&SlotMachineView::tokensRoot), Reference("TokensRoot")},
                             {FieldName<SlotMachineView>(&SlotMachineView::arrowView), Reference("Arrow")}});
  // On the machine's instance of the arrow, not on the arrow prefab: the tutorial's arrows are made
  // from the same prefab with a view of their own.
  using Game::Arrow::ArrowView;
  AddComponent(Child(machine, "Arrow"), Json{{"type", "ArrowView"},
                                             {FieldName<ArrowView>(&ArrowView::arrowTransform), Reference("Arrow/ArrowMesh")}});
}

}  // namespace scene_gen
