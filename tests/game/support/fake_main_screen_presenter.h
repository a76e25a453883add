#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "screens/main_screen/i_main_screen_presenter.h"

namespace game_test {

// Counts the main screen's cues the town plays, and keeps the booster's use panel: whether it is up, how
// often it was shown, and a use button that behaves as the real one (hides the panel, then runs the
// stored action).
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
  void PlayTokensSubtractingAnimation(int subtractedTokens) override { subtracted.push_back(subtractedTokens); }
  void PlayTokensRedHighlightingAnimation() override {}
  void PlayDollarsAddingAnimation(const BigNumber&, glm::vec3, std::function<void()>) override {}
  void PlayFullAnimation() override { ++fullAnimations; }

  int fullAnimations = 0;
  std::vector<int> subtracted;
  bool usingPanelVisible = false;
  int usingPanelShows = 0;
  // Kept after the panel hides, as the real screen keeps it.
  std::function<void()> useAction;
};

}  // namespace game_test
