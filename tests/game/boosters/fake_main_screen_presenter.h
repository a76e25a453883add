#pragma once

#include <functional>
#include <utility>

#include "screens/main_screen/i_main_screen_presenter.h"

namespace game_test {

// The main screen as the town's objects see it: whether the booster's use panel is up, how often it was
// shown, and a use button that behaves as the real one (hides the panel, then runs the stored action).
class FakeMainScreenPresenter final : public Screens::MainScreen::IMainScreenPresenter {
 public:
  void ShowBoosterUsingPanel(std::function<void()> clickedUseButtonAction) override {
    useAction = std::move(clickedUseButtonAction);
    usingPanelVisible = true;
    ++usingPanelShows;
  }
  void HideBoosterUsingPanel() override { usingPanelVisible = false; }

  // Presses the use button; false when the panel is hidden (nothing to press).
  bool PressUseButton() {
    if (!usingPanelVisible) return false;
    usingPanelVisible = false;
    if (useAction) useAction();
    return true;
  }

  void ChangeCurrencyWalletsSiblingIndex(bool) override {}
  void PlayTokensSubtractingAnimation(int) override {}
  void PlayTokensRedHighlightingAnimation() override {}
  void PlayDollarsAddingAnimation(const BigNumber&, glm::vec3, std::function<void()>) override {}
  void PlayFullAnimation() override {}

  bool usingPanelVisible = false;
  int usingPanelShows = 0;
  // Kept after the panel hides, as the real screen keeps it.
  std::function<void()> useAction;
};

}  // namespace game_test
