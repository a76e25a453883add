#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "utils/big_number.h"

namespace Screens::MainScreen {

// What the town's objects ask of the main screen: its short feedback animations, lifting the counters
// above a popup, and the double-tokens booster's use panel. The town's controllers and presenters sit in
// the layer above the screens and hold the main screen through this interface; `MainScreenPresenter`
// implements it.
class IMainScreenPresenter {
 public:
  virtual ~IMainScreenPresenter() = default;

  // Stores the action and shows the booster's use panel; a press on its use button hides the panel, then
  // runs the stored action.
  virtual void ShowBoosterUsingPanel(std::function<void()> clickedUseButtonAction) = 0;
  // Hides the panel; the stored action stays.
  virtual void HideBoosterUsingPanel() = 0;
  // asFirst: back under the top panel; otherwise lifted above the popups.
  virtual void ChangeCurrencyWalletsSiblingIndex(bool asFirst) = 0;
  // "-N" over the token counter (a slot machine taking the spin price).
  virtual void PlayTokensSubtractingAnimation(int subtractedTokens) = 0;
  // The token counter flashes red (a spin refused for lack of tokens).
  virtual void PlayTokensRedHighlightingAnimation() = 0;
  // "+N" flies from startPosition (world space) to the dollar icon; dollarsReachedIconCallback, when
  // given, runs as it arrives.
  virtual void PlayDollarsAddingAnimation(const BigNumber& addedDollars, glm::vec3 startPosition,
                                          std::function<void()> dollarsReachedIconCallback) = 0;
  // The "full" cue: the character's backpack reached its capacity.
  virtual void PlayFullAnimation() = 0;
};

}  // namespace Screens::MainScreen
