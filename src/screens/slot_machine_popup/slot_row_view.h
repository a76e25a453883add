#pragma once

#include "data/balances/slot_type.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "screens/slot_machine_popup/win_type.h"

namespace engine {
class SceneReader;
}

namespace Screens::SlotMachinePopup {

// One symbol row of a reel's strip: the symbol's icon with a glow behind it, which blinks when the row
// is part of a win. The glow rests transparent; its colour (and the icon's tint) depend on the win.
class SlotRowView final : public engine::ComponentOf<SlotRowView> {
 public:
  static constexpr float AnimationPartDuration = 0.1f;
  static constexpr int WinBlinkCount = 3;

  SlotRowView() = default;
  // Copies the editor settings; a copy starts without a blink.
  SlotRowView(const SlotRowView& other) = default;

  Data::Types::SlotType SlotType() const { return _slotType; }

  // Jackpot and BigWin: three blinks in the win's colours (0.6 s); Good: nothing.
  void PlayBlinkingAnimation(WinType winType);
  bool IsBlinking() const { return _blink->IsActive(); }

  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate ("icon" and "glow" are the images).
  static constexpr auto Fields() {
    return std::tuple{engine::Field("icon", &SlotRowView::_icon), engine::Field("glow", &SlotRowView::_glow),
                      engine::Field("bigWinGlowColor", &SlotRowView::_slotRowBigWinGlowColor),
                      engine::Field("bigWinIconColor", &SlotRowView::_slotRowBigWinIconColor),
                      engine::Field("jackpotGlowColor", &SlotRowView::_slotRowJackpotGlowColor),
                      engine::Field("jackpotIconColor", &SlotRowView::_slotRowJackpotIconColor)};
  }
  // What the table cannot hold: "slotType" (Cherry|Banana|Coconut|GoldenMonkey), read by name.
  void ReadFields(const engine::SceneReader& reader);

  // Editor settings.
  void SetSlotType(Data::Types::SlotType slotType) { _slotType = slotType; }
  engine::ui::Image* Icon() const { return _icon; }
  engine::ui::Image* Glow() const { return _glow; }
  void SetImages(engine::ui::Image* icon, engine::ui::Image* glow) {
    _icon = icon;
    _glow = glow;
  }
  void SetColors(engine::Color bigWinGlow, engine::Color bigWinIcon, engine::Color jackpotGlow, engine::Color jackpotIcon);

 private:
  // `count` blinks: the glow fades in while the icon takes the target tint, then both go back, in
  // AnimationPartDuration each.
  void PlayBlinkAnimation(int count);

  Data::Types::SlotType _slotType = Data::Types::SlotType::Cherry;
  engine::ui::Image* _icon = nullptr;
  engine::ui::Image* _glow = nullptr;
  engine::Color _slotRowBigWinGlowColor{1.f, 0.85f, 0.3f, 1.f};
  engine::Color _slotRowBigWinIconColor{1.f, 0.95f, 0.7f, 1.f};
  engine::Color _slotRowJackpotGlowColor{1.f, 0.35f, 0.9f, 1.f};
  engine::Color _slotRowJackpotIconColor{1.f, 0.8f, 1.f, 1.f};
  engine::Color _iconTargetColor{1.f, 1.f, 1.f, 1.f};
  engine::NotCopied<engine::Sequence> _blink;
};

}  // namespace Screens::SlotMachinePopup
