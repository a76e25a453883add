/*
 * Draws the town's overlay and plays its cues, reporting button presses as streams. Scene fields
 * or SetParts fill the references first, then Awake derives what it needs from them and wires the
 * buttons. Dollar winnings are the involved part: each flight of the label is listed with its
 * callback until it lands or the application loses focus, and whichever comes first takes the
 * entry out and pays it. Most parts may be missing, in which case the cue concerned is skipped.
 */
#include "screens/main_screen/main_screen_view.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/application.h"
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

void MainScreenView::SetParts(const Parts& parts) { _parts = parts; }

void MainScreenView::Awake() {
  if (_parts.changedByDollarsCanvasGroup != nullptr) _changedByDollarsTransform = &_parts.changedByDollarsCanvasGroup->GetTransform();
  // Recorded before any flight tints the text; every icon pulse fades back to this colour.
  if (_parts.dollarWalletText != nullptr) _defaultDollarWalletTextColor = _parts.dollarWalletText->GetColor();
  // The add-dollar button sits on the icon's own object, so it is looked up there and has no scene
  // field of its own.
  WireButton(_parts.dollarsIconTransform != nullptr ? _parts.dollarsIconTransform->GetGameObject().GetComponent<engine::ui::Button>() : nullptr,
             *_clickedAddDollarButton);
  WireButton(_parts.settingsButton, *_clickedSettingsButton);
  WireButton(_parts.mapButton, *_clickedMapButton);
}

void MainScreenView::Construct(const engine::Application& application) {
  // A phone may end the game any time after it leaves the screen: winnings still flying are paid now.
  *_focusLost = application.FocusChanged().Subscribe([this](bool focused) {
    // Regaining focus needs no action, as the list was emptied when focus went.
    if (!focused) PayFlightsInTheAir();
  });
}

void MainScreenView::OnDestroy() {
  // Not paid here: at the end of the application the wallet may already be gone.
  _focusLost->Dispose();
  // The callbacks are released without being run.
  _flightsInTheAir->clear();
}

void MainScreenView::PayFlightsInTheAir() {
  // Taken out first: a callback may start another flight.
  std::vector<Flight> flights = std::move(*_flightsInTheAir);
  _flightsInTheAir->clear();
  // The animations of paid flights are not stopped. When one lands, its id is no longer listed, so
  // the label is hidden and nothing is paid a second time.
  for (Flight& flight : flights) {
    if (flight.arrived) flight.arrived();
  }
}

// The handler keeps a reference to the subject, which is a member of this view, so the view must
// live for as long as the button can call it.
void MainScreenView::WireButton(engine::ui::Button* button, engine::Subject<>& clicked) {
  if (button == nullptr) return;
  Utils::Extensions::ActionWithThrottle(*button, [&clicked] { clicked.OnNext(); }, ButtonThrottleMillis);
}

// Every pointer in Parts has a line here and another in ReadFields; a new part needs both, or a
// copied view would keep pointing at the source's object. _changedByDollarsTransform is absent
// because Awake derives it from the canvas group.
void MainScreenView::RemapReferences(const engine::ObjectRemap& remap) {
  remap.Remap(_parts.tokenWalletText);
  remap.Remap(_parts.changedByTokensText);
  remap.Remap(_parts.tokensAnimator);
  remap.Remap(_parts.dollarWalletText);
  remap.Remap(_parts.dollarsIconTransform);
  remap.Remap(_parts.changedByDollarsCanvasGroup);
  remap.Remap(_parts.changedByDollarsText);
  remap.Remap(_parts.currencyWallets);
  remap.Remap(_parts.topPanel);
  remap.Remap(_parts.currencyWalletsUpperLayerRootTransform);
  remap.Remap(_parts.settingsButton);
  remap.Remap(_parts.mapButton);
  remap.Remap(_parts.fullTextAnimator);
  remap.Remap(_parts.boosterUsingPanelView);
  remap.Remap(_parts.x2TokensBoosterBadge);
}

void MainScreenView::ReadFields(const engine::SceneReader& reader) {
  reader.GetComponent("tokenWalletText", _parts.tokenWalletText);
  reader.GetComponent("changedByTokensText", _parts.changedByTokensText);
  reader.GetComponent("tokensAnimator", _parts.tokensAnimator);
  reader.GetComponent("dollarWalletText", _parts.dollarWalletText);
  reader.GetComponent("dollarsIconTransform", _parts.dollarsIconTransform);
  reader.GetComponent("changedByDollarsCanvasGroup", _parts.changedByDollarsCanvasGroup);
  reader.GetComponent("changedByDollarsText", _parts.changedByDollarsText);
  reader.GetComponent("currencyWallets", _parts.currencyWallets);
  reader.GetComponent("topPanel", _parts.topPanel);
  reader.GetComponent("currencyWalletsUpperLayerRootTransform", _parts.currencyWalletsUpperLayerRootTransform);
  reader.GetComponent("settingsButton", _parts.settingsButton);
  reader.GetComponent("mapButton", _parts.mapButton);
  reader.GetComponent("fullTextAnimator", _parts.fullTextAnimator);
  reader.GetComponent("boosterUsingPanelView", _parts.boosterUsingPanelView);
  reader.GetComponent("x2TokensBoosterBadge", _parts.x2TokensBoosterBadge);
}

void MainScreenView::SetTokenAmount(int tokens, int maxTokenCount) {
  if (_parts.tokenWalletText == nullptr) return;
  char text[32];
  // Two ints of at most 11 characters, the 3 between them and the terminator make 26, so 32 is
  // enough for any values.
  std::snprintf(text, sizeof text, "%d / %d", tokens, maxTokenCount);
  _parts.tokenWalletText->SetText(text);
}

void MainScreenView::SetDollarAmount(const BigNumber& dollars) {
  if (_parts.dollarWalletText != nullptr) _parts.dollarWalletText->SetText(std::string(dollars.ToString()));
}

void MainScreenView::ChangeCurrencyWalletsTransformParent(engine::Transform& parent) {
  if (_parts.currencyWallets != nullptr) _parts.currencyWallets->GetTransform().SetParent(&parent, true);
}

void MainScreenView::PlayTokensSubtractingAnimation(int subtractedTokens) {
  if (_parts.changedByTokensText != nullptr) {
    // Appended rather than "-" + text: GCC 12 warns falsely (-Wrestrict) on the latter in release builds.
    std::string text = "-";
    // Expects a positive count: 5 gives "-5", while a negative one would show two minus signs.
    text += std::to_string(subtractedTokens);
    _parts.changedByTokensText->SetText(std::move(text));
  }
  if (_parts.tokensAnimator != nullptr) _parts.tokensAnimator->SetTrigger(SubtractTokens);
}

void MainScreenView::PlayTokensRedHighlightingAnimation() {
  if (_parts.tokensAnimator != nullptr) _parts.tokensAnimator->SetTrigger(HighlightInRed);
}

void MainScreenView::ShowFullAnimation() {
  if (_parts.fullTextAnimator != nullptr) _parts.fullTextAnimator->SetTrigger(Show);
}

void MainScreenView::PlayDollarsAddingAnimation(float addedDollars, glm::vec3 startPosition,
                                                std::function<void()> dollarsReachedIconCallback) {
  if (_parts.changedByDollarsText != nullptr) {
    std::string text = "+";
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Only the label is rounded;
    // the callback is not given the amount.
    text += Utils::Utils::FloatText(Utils::Extensions::RoundToEven(addedDollars));
    _parts.changedByDollarsText->SetText(std::move(text));
  }
  // The cached transform is null until Awake, so a call before the view wakes also ends here. The
  // callback then runs before this method returns.
  if (_parts.changedByDollarsCanvasGroup == nullptr || _changedByDollarsTransform == nullptr || _parts.dollarsIconTransform == nullptr) {
    // Without the label there is nothing to fly; the caller's credit must not be lost with it.
    if (dollarsReachedIconCallback) dollarsReachedIconCallback();
    return;
  }
  engine::ui::CanvasGroup& label = *_parts.changedByDollarsCanvasGroup;
  engine::Transform& labelTransform = *_changedByDollarsTransform;
  engine::Transform& icon = _parts.dollarsIconTransform->GetTransform();
  // A finished flight leaves the label inactive, at the icon and scaled to zero, so its whole
  // starting state is set again.
  label.GetGameObject().SetActive(true);
  labelTransform.SetPosition(startPosition);
  labelTransform.SetLocalScale(glm::vec3(0.f));
  label.SetAlpha(0.f);
  // Read once: the label heads for where the icon stands now, even if the counters move during the
  // flight.
  const glm::vec3 iconPosition = icon.Position();
  // Listed before the animation is built, so a loss of focus at any later moment finds it. Ids
  // start at 1 and are not reused, which lets the landing callback below find its own entry among
  // several flights.
  _flightsInTheAir->push_back({++_nextFlight, std::move(dollarsReachedIconCallback)});

  engine::Sequence sequence = engine::Tweens::NewSequence();
  // Append waits for what came before and Join runs beside it: 0.2 s growing, 0.33 s waiting and
  // 0.2 s flying, so the payment comes about 0.73 s after the start.
  sequence.Append(engine::Tweens::Scale(labelTransform, 1.f, DollarsLabelAppearDuration))
      .Join(engine::ui::UiTweens::Fade(label, 1.f, DollarsLabelAppearDuration))
      .AppendInterval(DollarsLabelWaitDuration)
      .Append(engine::Tweens::Move(labelTransform, iconPosition, DollarsLabelFlyDuration))
      .Join(engine::Tweens::Scale(labelTransform, 0.f, DollarsLabelFlyDuration))
      .AppendCallback([this, &label, id = _nextFlight] {
        label.GetGameObject().SetActive(false);
        std::vector<Flight>& flights = *_flightsInTheAir;
        for (auto it = flights.begin(); it != flights.end(); ++it) {
          if (it->id != id) continue;
          // Out of the list before it runs: paid once, whatever the callback does.
          std::function<void()> arrived = std::move(it->arrived);
          flights.erase(it);
          if (arrived) arrived();
          // The erase, and perhaps a flight started by the callback, has invalidated the
          // iterators, so the search must end here.
          return;
        }
      });
  // Comes after the payment and adds two steps of 1/15 s, about 0.13 s. Without the balance text
  // the icon does not pulse either.
  if (_parts.dollarWalletText != nullptr) {
    engine::ui::Text& wallet = *_parts.dollarWalletText;
    sequence.Append(engine::Tweens::Scale(icon, DollarsIconPulseScale, DollarsIconPulseDuration))
        .Join(engine::ui::UiTweens::ColorTo(wallet, Helpers::ColorsHelper::DollarsAddingTextColor, DollarsIconPulseDuration))
        .Append(engine::Tweens::Scale(icon, 1.f, DollarsIconPulseDuration))
        .Join(engine::ui::UiTweens::ColorTo(wallet, _defaultDollarWalletTextColor, DollarsIconPulseDuration));
  }
  // The sequence holds bare references to this view, the label, the icon and the balance text, so
  // it must not outlast them; the link ties it to the view's object.
  sequence.SetLink(GetGameObject());
}

}  // namespace Screens::MainScreen
