#include "screens/main_screen/main_screen_view.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object_remap.h"
#include "engine/core/scene_reader.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "utils/colors_helper.h"
#include "utils/default_number_text.h"
#include "utils/round_to_even.h"
#include "utils/ui_extensions.h"

namespace Screens::MainScreen {

const int MainScreenView::SubtractTokens = engine::Animator::StringToHash("SubtractTokens");
const int MainScreenView::HighlightInRed = engine::Animator::StringToHash("HighlightInRed");
const int MainScreenView::Show = engine::Animator::StringToHash("Show");

void MainScreenView::SetParts(const Parts& parts) {
  _tokenWalletText = parts.tokenWalletText;
  _changedByTokensText = parts.changedByTokensText;
  _tokensAnimator = parts.tokensAnimator;
  _dollarWalletText = parts.dollarWalletText;
  _dollarsIconTransform = parts.dollarsIconTransform;
  _changedByDollarsCanvasGroup = parts.changedByDollarsCanvasGroup;
  _changedByDollarsText = parts.changedByDollarsText;
  _currencyWallets = parts.currencyWallets;
  _topPanel = parts.topPanel;
  _currencyWalletsUpperLayerRootTransform = parts.currencyWalletsUpperLayerRootTransform;
  _settingsButton = parts.settingsButton;
  _mapButton = parts.mapButton;
  _fullTextAnimator = parts.fullTextAnimator;
  _boosterUsingPanelView = parts.boosterUsingPanelView;
  _x2TokensBoosterBadge = parts.x2TokensBoosterBadge;
}

void MainScreenView::Awake() {
  if (_changedByDollarsCanvasGroup != nullptr) _changedByDollarsTransform = &_changedByDollarsCanvasGroup->GetTransform();
  if (_dollarWalletText != nullptr) _defaultDollarWalletTextColor = _dollarWalletText->GetColor();
  WireButton(_dollarsIconTransform != nullptr ? _dollarsIconTransform->GetGameObject().GetComponent<engine::ui::Button>() : nullptr,
             *_clickedAddDollarButton);
  WireButton(_settingsButton, *_clickedSettingsButton);
  WireButton(_mapButton, *_clickedMapButton);
}

void MainScreenView::WireButton(engine::ui::Button* button, engine::Subject<>& clicked) {
  if (button == nullptr) return;
  Utils::Extensions::ActionWithThrottle(*button, [&clicked] { clicked.OnNext(); }, ButtonThrottleMillis);
}

void MainScreenView::RemapReferences(const engine::ObjectRemap& remap) {
  remap.Remap(_tokenWalletText);
  remap.Remap(_changedByTokensText);
  remap.Remap(_tokensAnimator);
  remap.Remap(_dollarWalletText);
  remap.Remap(_dollarsIconTransform);
  remap.Remap(_changedByDollarsCanvasGroup);
  remap.Remap(_changedByDollarsText);
  remap.Remap(_currencyWallets);
  remap.Remap(_topPanel);
  remap.Remap(_currencyWalletsUpperLayerRootTransform);
  remap.Remap(_settingsButton);
  remap.Remap(_mapButton);
  remap.Remap(_fullTextAnimator);
  remap.Remap(_boosterUsingPanelView);
  remap.Remap(_x2TokensBoosterBadge);
}

void MainScreenView::ReadFields(const engine::SceneReader& reader) {
  reader.GetComponent("tokenWalletText", _tokenWalletText);
  reader.GetComponent("changedByTokensText", _changedByTokensText);
  reader.GetComponent("tokensAnimator", _tokensAnimator);
  reader.GetComponent("dollarWalletText", _dollarWalletText);
  reader.GetComponent("dollarsIconTransform", _dollarsIconTransform);
  reader.GetComponent("changedByDollarsCanvasGroup", _changedByDollarsCanvasGroup);
  reader.GetComponent("changedByDollarsText", _changedByDollarsText);
  reader.GetComponent("currencyWallets", _currencyWallets);
  reader.GetComponent("topPanel", _topPanel);
  reader.GetComponent("currencyWalletsUpperLayerRootTransform", _currencyWalletsUpperLayerRootTransform);
  reader.GetComponent("settingsButton", _settingsButton);
  reader.GetComponent("mapButton", _mapButton);
  reader.GetComponent("fullTextAnimator", _fullTextAnimator);
  reader.GetComponent("boosterUsingPanelView", _boosterUsingPanelView);
  reader.GetComponent("x2TokensBoosterBadge", _x2TokensBoosterBadge);
}

void MainScreenView::SetTokenAmount(int tokens, int maxTokenCount) {
  if (_tokenWalletText == nullptr) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", tokens, maxTokenCount);
  _tokenWalletText->SetText(text);
}

void MainScreenView::SetDollarAmount(const BigNumber& dollars) {
  if (_dollarWalletText != nullptr) _dollarWalletText->SetText(std::string(dollars.ToString()));
}

void MainScreenView::ChangeCurrencyWalletsTransformParent(engine::Transform& parent) {
  if (_currencyWallets != nullptr) _currencyWallets->GetTransform().SetParent(&parent, true);
}

void MainScreenView::PlayTokensSubtractingAnimation(int subtractedTokens) {
  if (_changedByTokensText != nullptr) {
    // Appended rather than "-" + text: GCC 12 warns falsely (-Wrestrict) on the latter in release builds.
    std::string text = "-";
    text += std::to_string(subtractedTokens);
    _changedByTokensText->SetText(std::move(text));
  }
  if (_tokensAnimator != nullptr) _tokensAnimator->SetTrigger(SubtractTokens);
}

void MainScreenView::PlayTokensRedHighlightingAnimation() {
  if (_tokensAnimator != nullptr) _tokensAnimator->SetTrigger(HighlightInRed);
}

void MainScreenView::ShowFullAnimation() {
  if (_fullTextAnimator != nullptr) _fullTextAnimator->SetTrigger(Show);
}

void MainScreenView::PlayDollarsAddingAnimation(float addedDollars, glm::vec3 startPosition,
                                                std::function<void()> dollarsReachedIconCallback) {
  if (_changedByDollarsText != nullptr) {
    std::string text = "+";
    text += Utils::Utils::FloatText(Utils::Extensions::RoundToEven(addedDollars));
    _changedByDollarsText->SetText(std::move(text));
  }
  if (_changedByDollarsCanvasGroup == nullptr || _changedByDollarsTransform == nullptr || _dollarsIconTransform == nullptr) {
    // Without the label there is nothing to fly; the caller's credit must not be lost with it.
    if (dollarsReachedIconCallback) dollarsReachedIconCallback();
    return;
  }
  engine::ui::CanvasGroup& label = *_changedByDollarsCanvasGroup;
  engine::Transform& labelTransform = *_changedByDollarsTransform;
  engine::Transform& icon = _dollarsIconTransform->GetTransform();
  label.GetGameObject().SetActive(true);
  labelTransform.SetPosition(startPosition);
  labelTransform.SetLocalScale(glm::vec3(0.f));
  label.SetAlpha(0.f);
  const glm::vec3 iconPosition = icon.Position();

  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::Tweens::Scale(labelTransform, 1.f, DollarsLabelAppearDuration))
      .Join(engine::ui::UiTweens::Fade(label, 1.f, DollarsLabelAppearDuration))
      .AppendInterval(DollarsLabelWaitDuration)
      .Append(engine::Tweens::Move(labelTransform, iconPosition, DollarsLabelFlyDuration))
      .Join(engine::Tweens::Scale(labelTransform, 0.f, DollarsLabelFlyDuration))
      .AppendCallback([&label, callback = std::move(dollarsReachedIconCallback)] {
        label.GetGameObject().SetActive(false);
        if (callback) callback();
      });
  if (_dollarWalletText != nullptr) {
    engine::ui::Text& wallet = *_dollarWalletText;
    sequence.Append(engine::Tweens::Scale(icon, DollarsIconPulseScale, DollarsIconPulseDuration))
        .Join(engine::ui::UiTweens::ColorTo(wallet, Helpers::ColorsHelper::DollarsAddingTextColor, DollarsIconPulseDuration))
        .Append(engine::Tweens::Scale(icon, 1.f, DollarsIconPulseDuration))
        .Join(engine::ui::UiTweens::ColorTo(wallet, _defaultDollarWalletTextColor, DollarsIconPulseDuration));
  }
  sequence.SetLink(GetGameObject());
}

}  // namespace Screens::MainScreen
