/*
 * Moves a reel's strip of symbol rows and works out where each symbol sits on it. Setup derives
 * the row order, the row height and the two ends of the run from _rows; the position and duration
 * methods call EnsureSetup before reading them, so they also work before Awake. SpinToSlotType
 * chains the run-out, the full passes and the settling into one sequence held in _spin, whose
 * tweens move the strip through SetStripY.
 */
#include "screens/slot_machine_popup/slot_view.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace Screens::SlotMachinePopup {

using Data::Types::SlotType;

// The worked-out values are not copied: _slotRowViews would point at the other reel's rows, and it
// is not among Fields(), so remapping would not reach it.
SlotView::SlotView(const SlotView& other)
    : engine::ComponentOf<SlotView>(other), _layoutGroup(other._layoutGroup), _rows(other._rows) {}

void SlotView::Awake() {
  _created = true;
  Setup();
}

void SlotView::SetStrip(engine::ui::RectTransform* layoutGroup, std::vector<SlotRowView*> rows) {
  _layoutGroup = layoutGroup;
  _rows = std::move(rows);
  // Before Awake this only marks the old values as stale; Awake or the next EnsureSetup works them
  // out from the new rows.
  _isSetUp = false;
  if (_created) Setup();
}

void SlotView::EnsureSetup() const {
  if (!_isSetUp) Setup();
}

void SlotView::Setup() const {
  _isSetUp = true;
  _rowTypes.clear();
  _slotRowViews.fill(nullptr);
  for (SlotRowView* row : _rows) {
    // A null row takes no place on the strip: indices, and so positions, count only the rows that
    // exist.
    if (row == nullptr) continue;
    _rowTypes.push_back(row->SlotType());
    const auto symbol = static_cast<std::size_t>(row->SlotType());
    if (symbol < _slotRowViews.size()) _slotRowViews[symbol] = row;
  }
  if (_rowTypes.empty()) return;
  auto* firstRect = _rows.front() != nullptr ? _rows.front()->GetGameObject().GetComponent<engine::ui::RectTransform>()
                                             : nullptr;
  _rowHeight = firstRect != nullptr ? firstRect->GetRect().Height() : 0.f;
  // Four rows of height 100 give a lowest position of -50 and a highest of -50 + 400 = 350, with
  // the rows themselves at 0, 100, 200 and 300.
  _minYPosition = -0.5f * _rowHeight;
  _maxYPosition = _minYPosition + _rowHeight * static_cast<float>(_rowTypes.size());
}

int SlotView::IndexOf(SlotType slotType) const {
  for (std::size_t i = 0; i < _rowTypes.size(); ++i) {
    if (_rowTypes[i] == slotType) return static_cast<int>(i);
  }
  return 0;
}

float SlotView::YPositionOf(SlotType slotType) const {
  EnsureSetup();
  return _rowHeight * static_cast<float>(IndexOf(slotType));
}

float SlotView::StripY() const { return _layoutGroup != nullptr ? _layoutGroup->GetTransform().LocalPosition().y : 0.f; }

void SlotView::SetStripY(float y) {
  if (_layoutGroup == nullptr) return;
  engine::Transform& strip = _layoutGroup->GetTransform();
  glm::vec3 position = strip.LocalPosition();
  position.y = y;
  strip.SetLocalPosition(position);
}

float SlotView::RunOutDuration() const {
  EnsureSetup();
  // Zero when the rows have no height, which would make the division below meaningless. With four
  // rows of 100, a strip at 300 takes 350 / 350 × 0.16 = 0.16 s and one at 0 about 0.023 s.
  if (_maxYPosition == 0.f) return 0.f;
  // Measured against the highest position, as the strip's whole run is, so a run-out from the top row
  // takes the share of a pass that its distance is of the strip.
  return std::max(0.f, (StripY() - _minYPosition) / _maxYPosition * FullSpinDuration);
}

float SlotView::SettleDuration(SlotType slotType) const {
  EnsureSetup();
  if (_rowTypes.empty()) return 0.f;
  const auto rowCount = static_cast<float>(_rowTypes.size());
  const auto index = static_cast<float>(IndexOf(slotType));
  // Settling starts from the highest position, so later rows are nearer and take less time: of
  // four rows, the last takes 2 × (0.125 + 0.04) = 0.33 s and the first 2 × (0.125 + 0.16) = 0.57
  // s.
  return 2.f * (0.5f / rowCount + (1.f - index / rowCount) * FullSpinDuration);
}

void SlotView::SetSlotType(SlotType slotType) { SetStripY(YPositionOf(slotType)); }

void SlotView::SpinToSlotType(SlotType slotType, int spinsCount, std::function<void()> callback) {
  EnsureSetup();
  // Never drop a spin's callback: the popup waits for it to unlock its controls.
  if (_spin->IsActive()) _spin->Complete();
  // With nothing to move, the callback runs before this method returns, so a caller must have its
  // own state ready before the call.
  if (_layoutGroup == nullptr || _rowTypes.empty()) {
    if (callback) callback();
    return;
  }
  auto setY = [this](float y) { SetStripY(y); };
  // Each stage names its start: the jump from the lowest to the highest position happens as the next
  // stage begins, and no stage depends on when a sequence reads a start value.
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // StripY is read after Complete above, so the run-out starts from where the finished spin left
  // the strip.
  sequence.Append(engine::Tweens::Float(StripY(), _minYPosition, RunOutDuration(), setY).SetEase(engine::Ease::Linear));
  for (int pass = 0; pass < spinsCount; ++pass) {
    sequence.Append(
        engine::Tweens::Float(_maxYPosition, _minYPosition, FullSpinDuration, setY).SetEase(engine::Ease::Linear));
  }
  sequence.Append(engine::Tweens::Float(_maxYPosition, YPositionOf(slotType), SettleDuration(slotType), setY)
                      .SetEase(engine::Ease::OutSine));
  if (callback) sequence.AppendCallback(std::move(callback));
  sequence.SetTarget(this).SetLink(GetGameObject());
  *_spin = sequence;
}

void SlotView::PlayBlinkAnimation(SlotType slotType, WinType winType) {
  EnsureSetup();
  const auto symbol = static_cast<std::size_t>(slotType);
  if (symbol < _slotRowViews.size() && _slotRowViews[symbol] != nullptr) {
    _slotRowViews[symbol]->PlayBlinkingAnimation(winType);
  }
}

// The tweens hold a plain pointer to this reel, so they must not outlive it.
void SlotView::OnDestroy() { _spin->Kill(); }

void SlotView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Screens::SlotMachinePopup
