#include "screens/slot_machine_popup/hold_activation_button.h"

#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/scene_reader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "utils/ui_extensions.h"

namespace Screens::SlotMachinePopup {

void HoldActivationButton::Awake() {
  _rect = &engine::ui::RectTransform::Of(GetGameObject());
  _image = GetGameObject().GetComponent<engine::ui::Image>();
  _normalYPosition = _rect->AnchoredPosition().y;
  if (_image != nullptr) _unpressedSprite = _image->Sprite();
}

void HoldActivationButton::OnDisable() {
  if (!_isPointerDown) return;
  _isPointerDown = false;
  _holdDelayTimer->Dispose();
  if (_holdingActivated || _rect == nullptr) return;
  engine::Tweens::Kill(_rect);
  glm::vec2 position = _rect->AnchoredPosition();
  position.y = _normalYPosition;
  _rect->SetAnchoredPosition(position);
}

void HoldActivationButton::OnDestroy() {
  _holdDelayTimer->Dispose();
  if (_rect != nullptr) engine::Tweens::Kill(_rect);
}

void HoldActivationButton::ReadFields(const engine::SceneReader& reader) {
  _pressedSprite = reader.GetString("pressedSprite", _pressedSprite);
}

void HoldActivationButton::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {
  _isPointerDown = true;
  if (_holdingActivated) {
    // A new press: the release of the press that switched holding on is behind us, whether or not it
    // counted as a click (a finger lifted beside the button sends none). Without this the tap meant to
    // stop the automatic spins would be swallowed.
    _pointerClickAfterHoldingActivation = false;
    return;
  }
  MoveTo(_normalYPosition - PressedYPositionChanging);
  *_holdDelayTimer = _scheduler->Timer(HoldDelay, [this] {
    _holdDelayTimer->Dispose();
    _holdingBecameAvailable->OnNext();
  });
}

void HoldActivationButton::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) {
  _isPointerDown = false;
  if (_holdingActivated) return;
  MoveTo(_normalYPosition);
  // A short press never offers holding.
  _holdDelayTimer->Dispose();
}

void HoldActivationButton::OnPointerClick(const engine::ui::PointerEventData& /*eventData*/) {
  if (_pointerClickAfterHoldingActivation) {
    _pointerClickAfterHoldingActivation = false;
    return;
  }
  if (_holdingActivated) {
    _holdingActivated = false;
    SetSprite(_unpressedSprite);
    MoveTo(_normalYPosition);
    return;
  }
  if (_interactable) _clicked->OnNext();
}

void HoldActivationButton::SetActiveHolding(bool active) {
  _pointerClickAfterHoldingActivation = active;
  _holdingActivated = active;
  SetSprite(active ? _pressedSprite : _unpressedSprite);
  if (!active && !_isPointerDown) MoveTo(_normalYPosition);
}

glm::vec3 HoldActivationButton::GetSemiTopPosition() {
  return Utils::Extensions::GetSemiTopPosition(engine::ui::RectTransform::Of(GetGameObject()));
}

void HoldActivationButton::MoveTo(float y) {
  if (_rect == nullptr) return;
  engine::Tweens::Kill(_rect);
  engine::ui::UiTweens::AnchorPosY(*_rect, y, PressingDuration);
}

void HoldActivationButton::SetSprite(const std::string& sprite) {
  // The pictures are set only when they change: a sprite name is a string, and holding toggles often.
  if (_image != nullptr && _image->Sprite() != sprite) _image->SetSprite(sprite);
}

}  // namespace Screens::SlotMachinePopup
