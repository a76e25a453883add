#pragma once

#include <array>
#include <functional>
#include <vector>

#include "data/balances/slot_type.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/tween/sequence.h"
#include "engine/ui/rect_transform.h"
#include "screens/slot_machine_popup/slot_row_view.h"
#include "screens/slot_machine_popup/win_type.h"

namespace engine {
class SceneReader;
}

namespace Screens::SlotMachinePopup {

// One reel: a vertical strip of symbol rows moving behind the reel's window. The strip shows row i in
// the window when its local y is row height × i, so the rows hang downward from the strip's origin. A spin
// always moves the strip down; from half a row below the first row (the lowest position) it jumps to
// half a row past the last one (the highest), which looks seamless because the strip's artwork repeats
// its last row above its first and its first rows below its last.
class SlotView final : public engine::ComponentOf<SlotView> {
 public:
  // Seconds for one full pass of the strip.
  static constexpr float FullSpinDuration = 0.16f;

  SlotView() = default;
  // Copies the editor settings; a copy sets itself up again when it wakes and starts without a spin.
  SlotView(const SlotView& other);

  // Jumps to the symbol, without animation.
  void SetSlotType(Data::Types::SlotType slotType);
  // Runs out to the lowest position, makes `spinsCount` full passes, then settles on the symbol with an
  // OutSine ease and calls `callback` (once, when it has settled). A spin still running is finished first.
  void SpinToSlotType(Data::Types::SlotType slotType, int spinsCount, std::function<void()> callback);
  // The symbol's row blinks for the win.
  void PlayBlinkAnimation(Data::Types::SlotType slotType, WinType winType);

  bool IsSpinning() const { return _spin->IsActive(); }
  float StripY() const;
  float RowHeight() const {
    EnsureSetup();
    return _rowHeight;
  }
  float MinYPosition() const {
    EnsureSetup();
    return _minYPosition;
  }
  float MaxYPosition() const {
    EnsureSetup();
    return _maxYPosition;
  }
  // The strip position at which the symbol shows; the first row's when the strip has no such row.
  float YPositionOf(Data::Types::SlotType slotType) const;
  // Seconds of each stage of SpinToSlotType from the current strip position.
  float RunOutDuration() const;
  float SettleDuration(Data::Types::SlotType slotType) const;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate ("rows" in strip order).
  static constexpr auto Fields() {
    return std::tuple{engine::Field("layoutGroup", &SlotView::_layoutGroup),
                      engine::Field("rows", &SlotView::_rows)};
  }

  // Editor settings; set after the reel woke, they set it up again.
  void SetStrip(engine::ui::RectTransform* layoutGroup, std::vector<SlotRowView*> rows);

 private:
  void Setup() const;
  // The popup may set a reel before the reel's object first woke (a show callback runs as the screen
  // appears): the reel sets itself up on first use.
  void EnsureSetup() const;
  int IndexOf(Data::Types::SlotType slotType) const;
  void SetStripY(float y);

  engine::ui::RectTransform* _layoutGroup = nullptr;
  std::vector<SlotRowView*> _rows;

  // Worked out from the rows (mutable: set up on first use, see EnsureSetup).
  mutable std::vector<Data::Types::SlotType> _rowTypes;
  mutable std::array<SlotRowView*, Data::Types::SlotTypeCount> _slotRowViews{};
  mutable float _rowHeight = 0.f;
  mutable float _minYPosition = 0.f;
  mutable float _maxYPosition = 0.f;
  mutable bool _isSetUp = false;
  bool _created = false;
  engine::NotCopied<engine::Sequence> _spin;
};

}  // namespace Screens::SlotMachinePopup
