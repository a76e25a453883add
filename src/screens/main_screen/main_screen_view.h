#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/main_screen/badge_view.h"
#include "screens/main_screen/booster_using_panel_view.h"
#include "utils/big_number.h"

namespace engine {
class Application;
class SceneReader;
class Transform;
}  // namespace engine

namespace Screens::MainScreen {

// The always-visible overlay of a town: the token counter against the capacity, the dollar balance, the
// settings and map buttons, the booster's badge and use panel, and the short cues other parts of the
// town ask for. Passive: MainScreenPresenter decides what it shows.
class MainScreenView final : public engine::ComponentOf<MainScreenView> {
 public:
  static constexpr int ButtonThrottleMillis = 200;
  // The flying "+N" label: grows in, waits, flies to the dollar icon shrinking; the icon then pulses.
  static constexpr float DollarsLabelAppearDuration = 0.2f;
  static constexpr float DollarsLabelWaitDuration = 1.f / 3.f;
  static constexpr float DollarsLabelFlyDuration = 0.2f;
  static constexpr float DollarsIconPulseDuration = 1.f / 15.f;
  static constexpr float DollarsIconPulseScale = 1.1f;

  // Animator trigger ids, hashed once.
  static const int SubtractTokens;
  static const int HighlightInRed;
  static const int Show;

  // Injection by the town scope: the application whose loss of focus pays the winnings in the air.
  void Construct(const engine::Application& application);

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // Scene-file fields, each a reference to an object holding the named kind of component:
  // "tokenWalletText", "changedByTokensText" (Text), "tokensAnimator" (Animator), "dollarWalletText"
  // (Text), "dollarsIconTransform" (RectTransform, with a Button), "changedByDollarsCanvasGroup"
  // (CanvasGroup), "changedByDollarsText" (Text), "currencyWallets", "topPanel",
  // "currencyWalletsUpperLayerRootTransform" (RectTransform), "settingsButton", "mapButton" (Button),
  // "fullTextAnimator" (Animator), "boosterUsingPanelView" (BoosterUsingPanelView),
  // "x2TokensBoosterBadge" (BadgeView).
  void ReadFields(const engine::SceneReader& reader);

  // "7 / 20".
  void SetTokenAmount(int tokens, int maxTokenCount);
  // The amount's display text.
  void SetDollarAmount(const BigNumber& dollars);
  // Keeps the counters where they are on the screen.
  void ChangeCurrencyWalletsTransformParent(engine::Transform& parent);
  // "-N" on the spend label, and the "SubtractTokens" cue.
  void PlayTokensSubtractingAnimation(int subtractedTokens);
  void PlayTokensRedHighlightingAnimation();
  // "+N" (N the amount rounded half to even) grows at `startPosition` (world space), flies to the dollar
  // icon, and the icon pulses with the balance text tinted. `dollarsReachedIconCallback` runs as the
  // label arrives. A second call while one flies starts a second flight; nothing is cancelled. What is
  // still in the air when the application loses focus (which comes before a quit, and before a phone
  // ends a game in the background) is paid at once: winnings do not depend on an animation's last frames.
  void PlayDollarsAddingAnimation(float addedDollars, glm::vec3 startPosition, std::function<void()> dollarsReachedIconCallback);
  void ShowFullAnimation();

  engine::Observable<> ClickedAddDollarButton() const { return _clickedAddDollarButton->AsObservable(); }
  engine::Observable<> ClickedSettingsButton() const { return _clickedSettingsButton->AsObservable(); }
  engine::Observable<> ClickedMapButton() const { return _clickedMapButton->AsObservable(); }

  engine::ui::RectTransform* TopPanel() const { return _parts.topPanel; }
  engine::ui::RectTransform* CurrencyWalletsUpperLayerRootTransform() const { return _parts.currencyWalletsUpperLayerRootTransform; }
  BoosterUsingPanelView* GetBoosterUsingPanelView() const { return _parts.boosterUsingPanelView; }
  BadgeView* X2TokensBoosterBadge() const { return _parts.x2TokensBoosterBadge; }

  // The scene's parts, for tests and tools.
  engine::ui::Text* TokenWalletText() const { return _parts.tokenWalletText; }
  engine::ui::Text* ChangedByTokensText() const { return _parts.changedByTokensText; }
  engine::Animator* TokensAnimator() const { return _parts.tokensAnimator; }
  engine::ui::Text* DollarWalletText() const { return _parts.dollarWalletText; }
  engine::ui::RectTransform* DollarsIconTransform() const { return _parts.dollarsIconTransform; }
  engine::ui::CanvasGroup* ChangedByDollarsCanvasGroup() const { return _parts.changedByDollarsCanvasGroup; }
  engine::ui::Text* ChangedByDollarsText() const { return _parts.changedByDollarsText; }
  engine::ui::RectTransform* CurrencyWallets() const { return _parts.currencyWallets; }
  engine::ui::Button* SettingsButton() const { return _parts.settingsButton; }
  engine::ui::Button* MapButton() const { return _parts.mapButton; }
  engine::Animator* FullTextAnimator() const { return _parts.fullTextAnimator; }
  engine::Color DefaultDollarWalletTextColor() const { return _defaultDollarWalletTextColor; }

  // Lets a test or a tool set the references a scene file would.
  struct Parts {
    engine::ui::Text* tokenWalletText = nullptr;
    engine::ui::Text* changedByTokensText = nullptr;
    engine::Animator* tokensAnimator = nullptr;
    engine::ui::Text* dollarWalletText = nullptr;
    engine::ui::RectTransform* dollarsIconTransform = nullptr;
    engine::ui::CanvasGroup* changedByDollarsCanvasGroup = nullptr;
    engine::ui::Text* changedByDollarsText = nullptr;
    engine::ui::RectTransform* currencyWallets = nullptr;
    engine::ui::RectTransform* topPanel = nullptr;
    engine::ui::RectTransform* currencyWalletsUpperLayerRootTransform = nullptr;
    engine::ui::Button* settingsButton = nullptr;
    engine::ui::Button* mapButton = nullptr;
    engine::Animator* fullTextAnimator = nullptr;
    BoosterUsingPanelView* boosterUsingPanelView = nullptr;
    BadgeView* x2TokensBoosterBadge = nullptr;
  };
  // Before the view wakes.
  void SetParts(const Parts& parts);

 private:
  void WireButton(engine::ui::Button* button, engine::Subject<>& clicked);
  // Runs the arrival callbacks of the flights still in the air, once each.
  void PayFlightsInTheAir();

  struct Flight {
    std::uint64_t id = 0;
    std::function<void()> arrived;
  };

  // What the scene file (or SetParts) gives the view.
  Parts _parts;

  engine::Transform* _changedByDollarsTransform = nullptr;
  engine::Color _defaultDollarWalletTextColor{1.f, 1.f, 1.f, 1.f};
  engine::NotCopied<engine::Subject<>> _clickedAddDollarButton;
  engine::NotCopied<engine::Subject<>> _clickedSettingsButton;
  engine::NotCopied<engine::Subject<>> _clickedMapButton;
  engine::NotCopied<std::vector<Flight>> _flightsInTheAir;
  std::uint64_t _nextFlight = 0;
  engine::NotCopied<engine::Disposable> _focusLost;
};

}  // namespace Screens::MainScreen
