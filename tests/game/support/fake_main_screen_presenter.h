#pragma once

#include <vector>

#include "screens/main_screen/i_main_screen_presenter.h"

namespace game_test {

// Counts the main screen's cues the town plays.
class FakeMainScreenPresenter final : public Screens::MainScreen::IMainScreenPresenter {
 public:
  void ShowBoosterUsingPanel(std::function<void()>) override {}
  void HideBoosterUsingPanel() override {}
  void ChangeCurrencyWalletsSiblingIndex(bool) override {}
  void PlayTokensSubtractingAnimation(int subtractedTokens) override { subtracted.push_back(subtractedTokens); }
  void PlayTokensRedHighlightingAnimation() override {}
  void PlayDollarsAddingAnimation(const BigNumber&, glm::vec3, std::function<void()>) override {}
  void PlayFullAnimation() override { ++fullAnimations; }

  int fullAnimations = 0;
  std::vector<int> subtracted;
};

}  // namespace game_test
