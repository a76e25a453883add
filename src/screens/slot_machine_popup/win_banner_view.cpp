/*
 * Shows the win banner and counts its prize up. Play resets the state left by the previous win,
 * then builds one sequence that pops the banner in, counts, holds, fades and finally calls Hide.
 * While counting, the tween passes a growing share of _prize to ShowAmount, which writes the text.
 * The group and both texts may be null; the timing of the count does not depend on them.
 */
#include "screens/slot_machine_popup/win_banner_view.h"

#include <cmath>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "utils/ui_extensions.h"

namespace Screens::SlotMachinePopup {

void WinBannerView::Awake() {
  // Hidden until a win: a banner object active in the file starts clear.
  if (_group != nullptr) _group->SetAlpha(0.f);
}

void WinBannerView::OnDestroy() { _sequence->Kill(); }

void WinBannerView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void WinBannerView::Play(WinType winType, const BigNumber& prize) {
  if (winType == WinType::Good) return;
  // An old sequence left running would reach its Hide callback and blank the new banner.
  _sequence->Kill();
  _prize = prize.ToDouble();
  // No amount shown is negative, so the first ShowAmount below is sure to write its text, even for
  // a prize of 0.
  _shown = -1.0;
  _showing = true;
  if (_title != nullptr) {
    _title->SetText(Utils::Extensions::GetTranslation(winType == WinType::Jackpot ? JackpotKey : BigWinKey));
  }
  ShowAmount(0.0);
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0.4f));
  if (_group != nullptr) _group->SetAlpha(1.f);

  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::Tweens::Scale(transform, 1.f, PopDuration).SetEase(engine::Ease::OutBack));
  // Starts together with the pop, so the hold begins after 1.5 s and the fade ends at 1.5 + 0.6 +
  // 0.3 = 2.4 s.
  sequence.Join(engine::Tweens::Float(0.f, 1.f, CountUpDuration, [this](float share) { ShowAmount(_prize * share); })
                    .SetEase(engine::Ease::OutCubic));
  sequence.AppendInterval(HoldDuration);
  if (_group != nullptr) sequence.Append(engine::ui::UiTweens::Fade(*_group, 0.f, FadeDuration));
  sequence.AppendCallback([this] { Hide(); });
  sequence.SetLink(GetGameObject());
  *_sequence = sequence;
}

// Needs _prize set first. For a prize of 250, a share of 0.999 gives 249.75 and shows 249; the
// full share shows the prize itself, unrounded.
void WinBannerView::ShowAmount(double amount) {
  // Whole dollars while counting; the text changes only when the number shown does.
  const double whole = amount >= _prize ? _prize : std::floor(amount);
  if (whole == _shown) return;
  _shown = whole;
  if (_amount == nullptr) return;
  std::string text = "+";
  text += BigNumber(whole).ToStdString();
  _amount->SetText(text);
}

void WinBannerView::Hide() {
  _showing = false;
  if (_group != nullptr) _group->SetAlpha(0.f);
}

}  // namespace Screens::SlotMachinePopup
