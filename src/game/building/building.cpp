/*
 * Runs one building from its part payments to its token production. Before the purchase, a
 * character in the interaction area starts a run that sends dollar packages on fixed updates; a
 * package's sum is withheld when it departs and paid through the data proxy when it lands. When
 * the proxy reports the purchase, payment stops and a timer that re-arms itself generates tokens,
 * whose views stack up in _tokens. A character standing in the area then takes them from the top.
 * The proxy holds the amounts, and this class keeps views, timers and subscriptions in step with
 * them.
 */
#include "game/building/building.h"

#include <algorithm>
#include <stdexcept>
#include <cmath>
#include <string>
#include <utility>

#include "data/proxies/boosters/i_x2_tokens_booster_data_proxy.h"
#include "data/proxies/buildings/i_building_data_proxy.h"
#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/mini_helper/i_mini_helper_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/core/disposable_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/transform.h"
#include "game/building/building_interaction_area_view.h"
#include "game/building/building_view.h"
#include "game/building/token_stack_layout.h"
#include "game/character/character_presenter.h"
#include "game/interaction_area/character_collider.h"
#include "game/interaction_area/purchasing_interaction_area_presenter.h"
#include "game/interaction_area/purchasing_interaction_areas_controller.h"
#include "game/mini_helper/mini_helper_presenter.h"
#include "game/token/token_factory.h"
#include "services/haptics/vibration_manager.h"
#include "services/sound/i_sounds_player.h"
#include "game/interaction_area/purchase_progress.h"
#include "utils/default_number_text.h"
#include "utils/round_to_even.h"
#include "utils/ui_extensions.h"

namespace Game::Building {

namespace {
// Every fourth landing package chimes: fifty chimes a second would be noise.
constexpr int SoundEveryPackages = 4;
// While a building produces nothing (a rate of zero) its timer looks again this often.
constexpr float IdleTokenTimerSeconds = 1.f;

using InteractionArea::PackagesFor;

// Throws for a view without an area. The constructor calls it while initialising its members, so
// such a building fails before it has subscribed to anything.
BuildingInteractionAreaView& AreaOf(BuildingView& view) {
  if (view.interactionAreaView == nullptr) throw std::invalid_argument("building view without an interaction area");
  return *view.interactionAreaView;
}
}  // namespace

// The areas controller serves only to look up this area's presenter. The other arguments are used
// later from timers and subscriptions, so they have to outlive the building.
Building::Building(BuildingView& view, Data::DataProxy::Buildings::IBuildingDataProxy& buildingDataProxy,
                   Token::TokenFactory& tokenFactory, Character::CharacterPresenter& characterPresenter,
                   const Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                   const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                   const Data::DataProxy::Boosters::IX2TokensBoosterDataProxy& x2TokensBoosterDataProxy,
                   const InteractionArea::PurchasingInteractionAreasController& interactionAreasController,
                   MiniHelper::MiniHelperPresenter& miniHelperPresenter,
                   Data::DataProxy::MiniHelper::IMiniHelperDataProxy& miniHelperDataProxy,
                   Sounds::ISoundsPlayer& soundsManager, VibrationManager& vibrationManager,
                   engine::Scheduler& scheduler)
    : _view(view),
      _buildingDataProxy(buildingDataProxy),
      _tokenFactory(tokenFactory),
      _characterPresenter(characterPresenter),
      _dollarWalletDataProxy(dollarWalletDataProxy),
      _characterDataProxy(characterDataProxy),
      _x2TokensBoosterDataProxy(x2TokensBoosterDataProxy),
      _miniHelperPresenter(miniHelperPresenter),
      _miniHelperDataProxy(miniHelperDataProxy),
      _soundsManager(soundsManager),
      _vibrationManager(vibrationManager),
      _scheduler(scheduler),
      _interactionAreaPresenter(interactionAreasController.GetPresenter(AreaOf(view))) {
  // The view may go before this object does; its end then stops the timers and subscriptions that
  // would still reach for it.
  engine::AddTo(engine::Disposable(_lifetime.Guard([this] { EndAll(); })), _view);
  SetUp();
}

Building::~Building() {
  EndAll();
  // Its packages still in the air would land on this object once it is gone; what they carried is no
  // longer on its way anywhere.
  ReleaseWithheld(_interactionAreaPresenter.ForgetLandings());
}

// Takes the sum of packages that will not land off the withheld dollars: 3 packages of 50 release
// 150. Before the first purchase run the package is zero and nothing was withheld, so there is
// nothing to release.
void Building::ReleaseWithheld(int packages) {
  if (packages <= 0 || !(_purchasePackage > BigNumber::zero)) return;
  _miniHelperDataProxy.RemoveFromWithheldDollars(_purchasePackage * static_cast<double>(packages));
}

// Stops the sources of new work. It may run twice, once with the view and once from the
// destructor. Packages already in flight are not covered here; the destructor deals with those
// separately.
void Building::EndAll() {
  _characterEnteringTriggerDisposable.Dispose();
  _purchaseIntervalDisposable.Dispose();
  _tokenTimer.Dispose();
  _notPurchasedCompositeDisposable.Dispose();
  _subscriptions.Dispose();
}

// Brings the view to the saved state and subscribes. What must last for the building's whole life
// goes into _subscriptions; what matters only until the purchase goes into
// _notPurchasedCompositeDisposable, which BuildingPurchased drops.
void Building::SetUp() {
  const bool purchased = _buildingDataProxy.IsPurchased();
  BuildingInteractionAreaView& area = AreaOf(_view);
  _view.ChangeBuildingMaterial(purchased);
  _view.SetActiveSlotMachine(purchased);
  area.ChangeCurrencyType(purchased);

  _buildingDataProxy.BuildingPurchased().Subscribe([this](const bool&) { BuildingPurchased(); }).AddTo(_subscriptions);
  area.TriggerEntered(_scheduler)
      .Subscribe([this](engine::Collider* const& collider) {
        if (InteractionArea::IsCharacterCollider(collider)) CharacterEntered();
      })
      .AddTo(_subscriptions);
  area.TriggerExited()
      .Subscribe([this](engine::Collider* const& collider) {
        if (InteractionArea::IsCharacterCollider(collider)) CharacterExited();
      })
      .AddTo(_subscriptions);

  // A building bought earlier goes straight to production; the price text and the stacked notes
  // below belong to an unfinished purchase.
  if (purchased) {
    ActivateTokensGeneration();
    return;
  }
  _buildingDataProxy.PurchaseDollars()
      .Subscribe([this](const BigNumber& paid) { SetPriceText(paid); })
      .AddTo(_notPurchasedCompositeDisposable);
  // The notes of earlier part payments, back on the area; never more than the whole price shows, whatever
  // the record says was paid.
  const BigNumber cost = _buildingDataProxy.GetUnlockCost();
  const BigNumber package = _interactionAreaPresenter.GetDollarsInPackage(cost);
  const int fullPurchase = PackagesFor(cost, package);
  _interactionAreaPresenter.SetMostNotes(fullPurchase);
  // If the whole price makes 10 packages and the recorded payment would make 12, 10 notes are put
  // back.
  const int count = std::min(PackagesFor(_buildingDataProxy.PurchaseDollars().Value(), package), fullPurchase);
  for (int i = 0; i < count; ++i) _interactionAreaPresenter.CreateDollarInStack();
}

void Building::SetPriceText(const BigNumber& paid) {
  AreaOf(_view).SetDollarsText(InteractionArea::PaidOfPriceText(paid, _buildingDataProxy.GetUnlockCost()).View());
}

void Building::CharacterEntered() {
  // Remembered because the purchase can complete while the character is still inside. No new entry
  // follows then, so BuildingPurchased reads this flag to start handing out tokens.
  _isCharacterInTrigger = true;
  if (_buildingDataProxy.IsPurchased()) {
    StartTryingSendTokensIntervalTimer();
    return;
  }
  StartPurchaseRun();
}

// Ends both kinds of run, since either may be active. Packages already in the air still land and
// pay, because PackageArrived does not ask whether the character is still there.
void Building::CharacterExited() {
  _isCharacterInTrigger = false;
  _characterEnteringTriggerDisposable.Dispose();
  _purchaseIntervalDisposable.Dispose();
}

// Works out the run afresh on each entry, from what is still unpaid: with a price of 10 packages
// and 4 of them paid, the count is 6. The cap at the full price guards against a record that would
// ask for more.
void Building::StartPurchaseRun() {
  const BigNumber cost = _buildingDataProxy.GetUnlockCost();
  _purchasePackage = _interactionAreaPresenter.GetDollarsInPackage(cost);
  // The package follows the collect speed, and with it the notes a whole price shows.
  const int fullPurchase = PackagesFor(cost, _purchasePackage);
  _interactionAreaPresenter.SetMostNotes(fullPurchase);
  _purchaseDollarsCount =
      std::min(PackagesFor(cost - _buildingDataProxy.PurchaseDollars().Value(), _purchasePackage), fullPurchase);
  _purchaseSent = 0;
  _emptyWalletReported = false;
  // Only the latest entry's run sends: leaving ends it, and so does the purchase.
  _purchaseIntervalDisposable = _scheduler.EveryFixedUpdate().Subscribe([this] { PurchaseTick(); });
}

// Sends at most one package per fixed update. The wallet is only looked at here; the payment
// itself waits for the landing, so several packages can be in the air against the same dollars. A
// package that is not above zero would fly without paying anything.
void Building::PurchaseTick() {
  if (_dollarWalletDataProxy.Dollars().Value() <= BigNumber::zero || _purchaseSent > _purchaseDollarsCount ||
      !(_purchasePackage > BigNumber::zero)) {
    return;
  }
  // Withheld before the launch, because the landing takes the same sum off again.
  _miniHelperDataProxy.AddToWithheldDollars(_purchasePackage);
  // The index is fixed at departure and travels with the package, so the chime follows the sending
  // order: packages 0, 4, 8 and so on sound. It starts again from 0 with each run.
  const int index = _purchaseSent++;
  _interactionAreaPresenter.MoveDollarInStack(_miniHelperPresenter.GetLastDollarPosition(),
                                              _lifetime.Guard([this, index] { PackageArrived(index); }));
}

void Building::PackageArrived(int index) {
  // Packages that land after the purchase must change nothing: BuildingPurchased has already reset
  // the withheld dollars, so taking this sum off as well would count it twice.
  if (_buildingDataProxy.IsPurchased()) return;
  _miniHelperDataProxy.RemoveFromWithheldDollars(_purchasePackage);
  if (index % SoundEveryPackages == 0) _soundsManager.PlaySound(Sounds::AudioKey::Dollars, 1.f, false);
  if (_dollarWalletDataProxy.Dollars().Value() <= BigNumber::zero) {
    // The wallet ran out while the package flew (the packages in the air outran it, or it was spent
    // elsewhere): nothing is paid for it. Said once a run; the rest of its packages fare the same.
    if (!_emptyWalletReported) {
      engine::Log::Warning("Dollar packages reached " + _view.GetGameObject().Name() +
                           " after the wallet ran out; they were not paid");
    }
    _emptyWalletReported = true;
    return;
  }
  // When the proxy reports the purchase in answer to a payment, the subscription made in SetUp
  // leads on to BuildingPurchased.
  _buildingDataProxy.BuyBuildingPart(_purchasePackage.ToDouble());
}

// Switches from paying to producing. Sending and the price text stop first, then the withheld sum
// and the notes are cleared, and only then does production start. Tokens already waiting get their
// views before a character inside the area is offered any.
void Building::BuildingPurchased() {
  _characterEnteringTriggerDisposable.Dispose();
  _purchaseIntervalDisposable.Dispose();
  _notPurchasedCompositeDisposable.Dispose();
  _miniHelperDataProxy.ResetWithheldDollars();
  _interactionAreaPresenter.DespawnDollars();
  ActivateTokensGeneration();
  if (_isCharacterInTrigger) StartTryingSendTokensIntervalTimer();
  _view.PlayPurchaseConfettiVfx();
  _view.PlayBuildingScaleAnimation();
  AreaOf(_view).PlayInteractionAreaScaleAnimation();
  _soundsManager.PlaySound(Sounds::AudioKey::OpenNewBuilding, 1.f, false);
  _vibrationManager.Haptic(engine::HapticPattern::HeavyImpact);
}

// Must run once per building, either from SetUp or from BuildingPurchased. Its subscriptions stay
// until EndAll, so a second call would create two views for each generated token.
void Building::ActivateTokensGeneration() {
  BuildingInteractionAreaView& area = AreaOf(_view);
  area.ChangeCurrencyType(true);
  _view.SetActiveSlotMachine(true);
  _buildingDataProxy.TokensProductivity()
      .Subscribe([&area](const float& productivity) {
        const double rounded = Utils::Extensions::RoundToEven(static_cast<double>(productivity), 2);
        // Adding 0.0 turns a negative zero left by rounding into a plain zero, so the text cannot
        // show a minus sign before it.
        std::string text = Utils::Utils::DoubleText(rounded + 0.0);
        text += '/';
        text += Utils::Extensions::GetTranslation("^S");
        area.SetTokensProductivityText(text);
      })
      .AddTo(_subscriptions);
  _view.ChangeBuildingMaterial(true);
  // Tokens the proxy already counts get their views here; those generated later get theirs through
  // the subscription below. That keeps _tokens as long as the proxy's count.
  const int waiting = _buildingDataProxy.TokensAmount().Value();
  for (int i = 0; i < waiting; ++i) SpawnToken();
  _buildingDataProxy.TokenGenerated().Subscribe([this](const bool&) { SpawnToken(); }).AddTo(_subscriptions);
  StartTokenTimer();
}

// Waits for one token's share of time: a productivity of 2 gives 0.5 seconds, 0.25 gives 4
// seconds. The rate is read anew for each wait, so a change takes effect from the next one, not in
// the middle of the current one.
void Building::StartTokenTimer() {
  const float productivity = _buildingDataProxy.TokensProductivity().Value();
  const float wait = productivity > 0.f ? 1.f / productivity : IdleTokenTimerSeconds;
  _tokenTimer = _scheduler.Timer(wait, [this] { TokenTimerFired(); });
}

void Building::TokenTimerFired() {
  if (_buildingDataProxy.IsPurchased() && _buildingDataProxy.TokensProductivity().Value() > 0.f &&
      _buildingDataProxy.TokensAmount().Value() < _buildingDataProxy.GetTokensCapacity()) {
    _buildingDataProxy.GenerateToken();
  }
  // Re-armed even when nothing was made, so production resumes by itself once a full building has
  // room again or its rate rises above zero. Time spent full is not made up: one firing makes at
  // most one token.
  StartTokenTimer();
}

void Building::SpawnToken() {
  BuildingInteractionAreaView& area = AreaOf(_view);
  Token::TokenView& token = _tokenFactory.Create(area.TokensRoot());
  // Stored in stacking order, with the newest last. The slot index is taken after this push, so
  // the first token gets slot 0, and TrySendToken can take the top one from the back.
  _tokens.push_back(&token);
  const BuildingInteractionAreaView::Bounds bounds = area.ColliderBounds();
  token.SetLocalPosition(
      GetTokenLocalPosition(bounds.center, bounds.size, token.Size(), static_cast<int>(_tokens.size()) - 1));
}

// Offers one token at once, then spreads the rest so that a full load takes the collect duration:
// 2 seconds for a capacity of 10 gives one attempt every 0.2 seconds. Duration and capacity are
// read only here, so an upgrade made while the character stands in the area counts from the next
// start.
void Building::StartTryingSendTokensIntervalTimer() {
  _characterEnteringTriggerDisposable.Dispose();
  const float collect = _characterDataProxy.TokenCollectDuration().Value();
  const int capacity = _characterDataProxy.TokenCapacity().Value();
  TrySendToken();
  const float period = capacity > 0 && collect > 0.f ? collect / static_cast<float>(capacity) : 0.f;
  _characterEnteringTriggerDisposable = _scheduler.Interval(period, [this] { TrySendToken(); });
}

void Building::TrySendToken() {
  if (_buildingDataProxy.TokensAmount().Value() <= 0 || _tokens.empty()) return;
  Token::TokenView& top = *_tokens.back();
  // Two free slots are required because the bonus token is offered first; with only one free, it
  // would take the place of the building's own token.
  if (_x2TokensBoosterDataProxy.IsActive().Value() && _characterPresenter.HasTwoEmptyTokenSlots()) {
    // The booster's bonus token: not taken from the building's count.
    const float width = top.Size().x;
    Token::TokenView& extra = _tokenFactory.Create(AreaOf(_view).TokensRoot());
    // Placed from the top token's position before that token is moved. The pair ends up two token
    // widths apart, one on each side of the old spot.
    extra.SetPosition(top.Position() + glm::vec3(width, 0.f, 0.f));
    top.SetPosition(top.Position() - glm::vec3(width, 0.f, 0.f));
    // The bonus token is never in _tokens, so if the character refuses it, nothing else here would
    // clean it up.
    if (!_characterPresenter.TryReceiveToken(extra)) extra.Dispose();
  }
  // The count and the stack change together, and only after the character has accepted the token.
  // A refused one stays on top and is offered again at the next interval.
  if (!_characterPresenter.TryReceiveToken(top)) return;
  _buildingDataProxy.RemoveToken();
  _tokens.pop_back();
}

glm::vec3 Building::GetPurchasingInteractionAreaPosition() const { return AreaOf(_view).Position(); }

void Building::SetActiveInteractionArea(bool active) { AreaOf(_view).GetGameObject().SetActive(active); }

void Building::SetActiveSlotMachine(bool active) { _view.SetActiveSlotMachine(active); }

void Building::ActivateSlotMachineWithScale(std::function<void()> callback) {
  _view.ActivateSlotMachineWithScale(std::move(callback));
}

glm::vec3 Building::GetSlotMachineArrowPosition() const { return _view.GetSlotMachineArrowPosition(); }

}  // namespace Game::Building
