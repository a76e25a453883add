/*
 * Keeps a list of live UI systems, oldest first, and ties window changes, pointer input and
 * drawing to one canvas layout. The constructor registers the system with the list and with its
 * runtime, and the destructor undoes both. Layout and BuildDrawList run the same layout pass over
 * the current screen size, and a draw list is filled when one is handed in.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
std::vector<UiSystem*>& LiveSystems() {
  static std::vector<UiSystem*> systems;
  return systems;
}
}  // namespace

UiSystem::UiSystem(Runtime& runtime, InputState& input, int order)
    : _runtime(runtime, "[UiSystem]"), _screenSize(Canvas::DefaultReferenceResolution), _events(input, _layout) {
  LiveSystems().push_back(this);
  runtime.AddSystem(this, order);
}

UiSystem::~UiSystem() {
  if (Runtime* runtime = _runtime.Get()) runtime->RemoveSystem(this);
  std::erase(LiveSystems(), this);
}

UiSystem& UiSystem::Current() {
  // Searched from the back, so the newest system wins; one whose runtime has ended is still listed
  // until its destructor runs and must be passed over.
  for (auto it = LiveSystems().rbegin(); it != LiveSystems().rend(); ++it) {
    if ((*it)->_runtime.Get() != nullptr) return **it;
  }
  throw std::logic_error("No UiSystem: make one for the runtime before using the UI");
}

bool UiSystem::HasCurrent() {
  return std::any_of(LiveSystems().begin(), LiveSystems().end(),
                     [](const UiSystem* system) { return system->_runtime.Get() != nullptr; });
}

glm::vec2 UiSystem::CurrentScreenSize() {
  return HasCurrent() ? Current().ScreenSize() : Canvas::DefaultReferenceResolution;
}

void UiSystem::NotifyDestroyed(const GameObject& object) {
  for (UiSystem* system : LiveSystems()) system->_events.Forget(object);
}

void UiSystem::SetScreenSize(glm::vec2 pixels) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(pixels.x > 0.f && pixels.y > 0.f)) return;
  if (pixels == _screenSize) return;
  _screenSize = pixels;
  Layout();
}

void UiSystem::SetSafeAreaInsets(const ScreenInsets& pixels) {
  auto sane = [](float value) { return std::isfinite(value) && value > 0.f ? value : 0.f; };
  const ScreenInsets insets{sane(pixels.left), sane(pixels.top), sane(pixels.right), sane(pixels.bottom)};
  if (insets == _layout.SafeAreaInsets()) return;
  _layout.SetSafeAreaInsets(insets);
  Layout();
}

void UiSystem::Update(float /*deltaSeconds*/) { _events.Process(_screenSize); }

void UiSystem::Layout() { _layout.Build(_screenSize, nullptr); }

const DrawList& UiSystem::BuildDrawList() {
  _layout.Build(_screenSize, &_drawList);
  return _drawList;
}

GameObject* UiSystem::Raycast(glm::vec2 screenPosition) {
  // Laid out first, so the hit test uses positions that match the current screen size.
  Layout();
  return _layout.Raycast(screenPosition);
}

}  // namespace engine::ui
