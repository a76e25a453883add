#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "screens/slot_machine_popup/win_type.h"
#include "utils/big_number.h"

namespace engine {
class SceneReader;
}

namespace Screens::SlotMachinePopup {

// The banner over the reels after a big win or a jackpot: "BIG WIN!" or "JACKPOT!" and the prize counting
// up from nothing, so the moment lasts long enough to be felt. It pops in, counts for CountUpDuration,
// holds and fades; the spin's own timings (the end of the spin, the next auto-spin) do not wait for it,
// and a new win replaces the banner at once. A good win shows none.
class WinBannerView final : public engine::ComponentOf<WinBannerView> {
 public:
  static constexpr float PopDuration = 0.25f;
  static constexpr float CountUpDuration = 1.5f;
  static constexpr float HoldDuration = 0.6f;
  static constexpr float FadeDuration = 0.3f;
  static constexpr std::string_view BigWinKey = "^BigWin";
  static constexpr std::string_view JackpotKey = "^Jackpot";

  WinBannerView() = default;
  // Copies the references; a copy shows nothing until played.
  WinBannerView(const WinBannerView& other)
      : engine::ComponentOf<WinBannerView>(other), _group(other._group), _title(other._title), _amount(other._amount) {}

  void Play(WinType winType, const BigNumber& prize);
  bool IsShowing() const { return _showing; }
  // The amount the banner shows now, as it counts.
  double ShownAmount() const { return _shown; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("group", &WinBannerView::_group),
                      engine::Field("titleText", &WinBannerView::_title),
                      engine::Field("amountText", &WinBannerView::_amount)};
  }
  void SetParts(engine::ui::CanvasGroup* group, engine::ui::Text* title, engine::ui::Text* amount) {
    _group = group;
    _title = title;
    _amount = amount;
  }

 private:
  void ShowAmount(double amount);
  void Hide();

  engine::ui::CanvasGroup* _group = nullptr;
  engine::ui::Text* _title = nullptr;
  engine::ui::Text* _amount = nullptr;
  engine::NotCopied<engine::Sequence> _sequence;
  double _prize = 0.0;
  double _shown = 0.0;
  bool _showing = false;
};

}  // namespace Screens::SlotMachinePopup
