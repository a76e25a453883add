#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::Tutorial {

// "TutorialArrow": arrowTransform (the turning, bobbing child), as an ArrowView.
void RegisterTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace Game::Tutorial
