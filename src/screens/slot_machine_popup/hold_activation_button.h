#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class SceneReader;
class Scheduler;
}

namespace Screens::SlotMachinePopup {

// The spin button: a tap spins once; a finger held on it for HoldDelay offers holding mode, in which the
// button stays down with its pressed picture until a tap (or its owner) switches holding off. The click
// that ends the press which switched holding on is not a tap.
//
//   rest ──down──▶ pressed (sunk; after HoldDelay: HoldingBecameAvailable) ──up──▶ rest (+ Clicked)
//   pressed ──SetActiveHolding(true)──▶ holding (pressed sprite, stays sunk) ──tap──▶ rest
class HoldActivationButton final : public engine::ComponentOf<HoldActivationButton>,
                                   public engine::ui::IPointerDownHandler,
                                   public engine::ui::IPointerUpHandler,
                                   public engine::ui::IPointerClickHandler {
 public:
  static constexpr float HoldDelay = 0.8f;
  static constexpr float PressedYPositionChanging = 29.f;
  static constexpr float PressingDuration = 0.1f;

  HoldActivationButton() = default;
  // Copies the editor settings; a copy starts at rest.
  HoldActivationButton(const HoldActivationButton& other)
      : engine::ComponentOf<HoldActivationButton>(other), _pressedSprite(other._pressedSprite) {}

  // Injection by the town scope: the frames the hold delay is timed on.
  void Construct(engine::Scheduler& scheduler) { _scheduler = &scheduler; }

  engine::Observable<> Clicked() const { return _clicked->AsObservable(); }
  engine::Observable<> HoldingBecameAvailable() const { return _holdingBecameAvailable->AsObservable(); }
  bool HoldingActivated() const { return _holdingActivated; }
  bool IsPointerDown() const { return _isPointerDown; }
  bool Interactable() const { return _interactable; }
  float NormalYPosition() const { return _normalYPosition; }

  // Whether a tap spins. A button that is not interactable still sinks, still offers holding and a tap
  // still switches holding off.
  void SetInteractable(bool interactable) { _interactable = interactable; }
  void SetActiveHolding(bool active);
  // The button's world position raised by a quarter of its height, where a pointing arrow hovers.
  glm::vec3 GetSemiTopPosition();

  void Awake() override;
  // A finger cannot stay on a hidden button: the press is forgotten, holding mode stays.
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
  void OnPointerClick(const engine::ui::PointerEventData& eventData) override;
  // Scene-file field: "pressedSprite" (a sprite name).
  void ReadFields(const engine::SceneReader& reader);

  // Editor setting.
  const std::string& PressedSprite() const { return _pressedSprite; }
  void SetPressedSprite(std::string sprite) { _pressedSprite = std::move(sprite); }

 private:
  void MoveTo(float y);
  void SetSprite(const std::string& sprite);

  std::string _pressedSprite;
  engine::Scheduler* _scheduler = nullptr;
  engine::ui::RectTransform* _rect = nullptr;
  engine::ui::Image* _image = nullptr;
  float _normalYPosition = 0.f;
  std::string _unpressedSprite;
  bool _interactable = true;
  bool _pointerClickAfterHoldingActivation = false;
  bool _isPointerDown = false;
  bool _holdingActivated = false;
  engine::NotCopied<engine::Disposable> _holdDelayTimer;
  engine::NotCopied<engine::Subject<>> _clicked;
  engine::NotCopied<engine::Subject<>> _holdingBecameAvailable;
};

}  // namespace Screens::SlotMachinePopup
