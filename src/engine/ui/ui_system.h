#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/runtime.h"
#include "engine/input/runtime_watch.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"

namespace engine {
class GameObject;
class InputState;
}  // namespace engine

namespace engine::ui {

// The UI of a Runtime: knows the window size, delivers pointer events every frame (in the update
// phase, before the game's other systems, so a click's consequences start in the same frame), lays the
// canvases out again when the window changes, and builds the draw list for the renderer. Current() for its lifetime (the
// most recent one whose runtime still lives wins). Without one, canvases assume the reference
// resolution.
class UiSystem final : public ISystem {
 public:
  static constexpr int SystemOrder = -100;

  // The runtime may end before or after the UI system; the input state must outlive it.
  UiSystem(Runtime& runtime, InputState& input, int order = SystemOrder);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Current();
  static bool HasCurrent();
  // The current UI system's window size, or the reference resolution without one.
  static glm::vec2 CurrentScreenSize();
  // A UI object is being destroyed: every UI system forgets it.
  static void NotifyDestroyed(const GameObject& object);

  // In pixels; the backend calls this when the window changes. Non-positive sizes are ignored.
  void SetScreenSize(glm::vec2 pixels);
  glm::vec2 ScreenSize() const { return _screenSize; }
  // In pixels from each edge (a notch, a home bar): what the platform keeps for itself. Negative or
  // non-finite values count as 0.
  void SetSafeAreaInsets(const ScreenInsets& pixels);
  const ScreenInsets& SafeAreaInsets() const { return _layout.SafeAreaInsets(); }

  void Update(float deltaSeconds) override;

  // Lays every canvas out now (world positions of UI elements follow the window at once).
  void Layout();
  // Lays out and lists what to draw, back to front. Reuses its storage: after the first frame an
  // unchanged screen allocates nothing.
  const DrawList& BuildDrawList();
  const DrawList& LastDrawList() const { return _drawList; }
  GameObject* Raycast(glm::vec2 screenPosition);

  EventSystem& Events() { return _events; }

 private:
  RuntimeWatch _runtime;
  glm::vec2 _screenSize;
  UiLayout _layout;
  EventSystem _events;
  DrawList _drawList;
};

}  // namespace engine::ui
