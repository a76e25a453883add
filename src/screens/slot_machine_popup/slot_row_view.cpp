/*
 * Blinks one symbol row to celebrate a win. PlayBlinkingAnimation chooses the glow's colour and
 * the icon's tint by win type, then hands over to PlayBlinkAnimation, which builds one tween
 * sequence and keeps it in _blink. The tint passes between the two through _iconTargetColor, so it
 * must be set before the sequence is built.
 */
#include "screens/slot_machine_popup/slot_row_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Screens::SlotMachinePopup {

namespace {
constexpr engine::Color White{1.f, 1.f, 1.f, 1.f};
}

void SlotRowView::SetColors(engine::Color bigWinGlow, engine::Color bigWinIcon, engine::Color jackpotGlow,
                            engine::Color jackpotIcon) {
  _slotRowBigWinGlowColor = bigWinGlow;
  _slotRowBigWinIconColor = bigWinIcon;
  _slotRowJackpotGlowColor = jackpotGlow;
  _slotRowJackpotIconColor = jackpotIcon;
}

void SlotRowView::PlayBlinkingAnimation(WinType winType) {
  if (_glow == nullptr || _icon == nullptr) return;
  switch (winType) {
    case WinType::Jackpot:
      _glow->SetColor(_slotRowJackpotGlowColor);
      _iconTargetColor = _slotRowJackpotIconColor;
      break;
    case WinType::BigWin:
      _glow->SetColor(_slotRowBigWinGlowColor);
      _iconTargetColor = _slotRowBigWinIconColor;
      break;
    // Leaves before PlayBlinkAnimation, so a blink still running from an earlier win is not cut
    // short.
    case WinType::Good:
      return;
  }
  PlayBlinkAnimation(WinBlinkCount);
}

void SlotRowView::PlayBlinkAnimation(int count) {
  // A blink still running would go on writing to the same two images as the new one.
  _blink->Kill();
  if (count <= 0) return;
  // Must follow the caller's SetColor: the glow colours carry an alpha of their own (1 by
  // default), which would show the glow at full strength before the first fade.
  _glow->SetAlpha(0.f);
  _icon->SetColor(White);
  // All blinks in one sequence: a later win restarts the whole blink by killing one handle.
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // Each round ends with the glow transparent and the icon white, just as it began, so rounds join
  // without a jump.
  for (int blink = 0; blink < count; ++blink) {
    sequence.Append(engine::ui::UiTweens::Fade(*_glow, 1.f, AnimationPartDuration).SetEase(engine::Ease::Linear))
        .Join(engine::ui::UiTweens::ColorTo(*_icon, _iconTargetColor, AnimationPartDuration).SetEase(engine::Ease::Linear))
        .Append(engine::ui::UiTweens::Fade(*_glow, 0.f, AnimationPartDuration).SetEase(engine::Ease::Linear))
        .Join(engine::ui::UiTweens::ColorTo(*_icon, White, AnimationPartDuration).SetEase(engine::Ease::Linear));
  }
  sequence.SetLink(GetGameObject());
  *_blink = sequence;
}

void SlotRowView::OnDestroy() { _blink->Kill(); }

void SlotRowView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void SlotRowView::ReadFields(const engine::SceneReader& reader) {
  using Data::Types::SlotType;
  _slotType = reader.GetEnum<SlotType>("slotType",
                                       {{"Cherry", SlotType::Cherry},
                                        {"Banana", SlotType::Banana},
                                        {"Coconut", SlotType::Coconut},
                                        {"GoldenMonkey", SlotType::GoldenMonkey}},
                                       _slotType);
}

}  // namespace Screens::SlotMachinePopup
