/*
 * Keeps a helper walking after the character and a stack of bundles in its hands matching the
 * balance less the withheld dollars. Wallet and withheld changes lead to UpdateDollarsInHands,
 * which adds or removes bundles at the top, while each frame runs Walk. A reward transfer launches
 * one note per physics step, and each landing releases its share of the withheld dollars, so the
 * stack grows as notes arrive. Initialize must be called before the helper follows anything.
 */
#include "game/mini_helper/mini_helper_presenter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/mini_helper/i_mini_helper_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/core/disposable_extensions.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "game/character/character_presenter.h"
#include "game/dollar/dollar_factory.h"
#include "game/mini_helper/mini_helper_view.h"
#include "services/sound/i_sounds_player.h"

namespace Game::MiniHelper {

namespace {
// Below this the helper is where it is heading.
constexpr float MinStepDistance = 1e-5f;
// Every fourth arriving note of a reward chimes: fifty chimes a second would be noise.
constexpr int SoundEveryNotes = 4;

// Height is left out, so slopes and steps do not change when the helper slows or stops.
float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

// The whole number of bundles at or above `dollars` ÷ DollarsInPackage, as an int (0 for nothing or a debt).
int BundlesFor(const BigNumber& dollars) {
  const double bundles = std::ceil((dollars / MiniHelperPresenter::DollarsInPackage).ToDouble());
  // Written as a negation so that a NaN also ends up as 0.
  if (!(bundles > 0.0)) return 0;
  // Converting a double beyond the range of int is undefined behaviour, so huge balances are
  // capped before the cast.
  return bundles >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(bundles);
}
}  // namespace

const BigNumber MiniHelperPresenter::DollarsInPackage = BigNumber(2000.0);

MiniHelperPresenter::MiniHelperPresenter(MiniHelperView& view, Character::CharacterPresenter& characterPresenter,
                                         const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                                         Dollar::DollarFactory& dollarFactory,
                                         const Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                                         Data::DataProxy::MiniHelper::IMiniHelperDataProxy& miniHelperDataProxy,
                                         Sounds::ISoundsPlayer& soundsManager, engine::NavMeshSurface& navMeshSurface,
                                         engine::Scheduler& scheduler, const engine::Time& time)
    : _view(view),
      _characterPresenter(characterPresenter),
      _characterDataProxy(characterDataProxy),
      _dollarFactory(dollarFactory),
      _dollarWalletDataProxy(dollarWalletDataProxy),
      _miniHelperDataProxy(miniHelperDataProxy),
      _soundsManager(soundsManager),
      _navMeshSurface(navMeshSurface),
      _scheduler(scheduler),
      _time(time) {
  _dollars.reserve(MaxShownBundles);
}

MiniHelperPresenter::~MiniHelperPresenter() {
  Dispose();
}

void MiniHelperPresenter::Initialize() {
  _dollarWalletDataProxy.Dollars().Subscribe([this](const BigNumber&) { UpdateDollarsInHands(); }).AddTo(_subscriptions);
  _miniHelperDataProxy.WithheldDollars()
      .Subscribe([this](const BigNumber&) { UpdateDollarsInHands(); })
      .AddTo(_subscriptions);
  _scheduler.EveryUpdate().Subscribe([this] { Walk(); }).AddTo(_subscriptions);
  // Whichever goes first, the presenter or its view, ends the walking and the transfers.
  engine::AddTo(engine::Disposable(_lifetime.Guard([this] { EndSubscriptions(); })), _view);
}

glm::vec3 MiniHelperPresenter::GetLastDollarPosition() const {
  return _dollars.empty() ? _view.DollarsStartPosition().Position() : _dollars.back()->Position();
}

// A balance of 5000 with nothing withheld gives 2.5, so 3 bundles; with 4500 withheld, 500 remain
// and 1 bundle is shown. The full count is kept in _bundleCount even when the drawn stack is cut
// at MaxShownBundles.
void MiniHelperPresenter::UpdateDollarsInHands() {
  _bundleCount =
      BundlesFor(_dollarWalletDataProxy.Dollars().Value() - _miniHelperDataProxy.WithheldDollars().Value());
  const int shown = std::min(_bundleCount, MaxShownBundles);
  while (static_cast<int>(_dollars.size()) > shown) RemoveTopBundle();
  while (static_cast<int>(_dollars.size()) < shown) AddBundle();
}

void MiniHelperPresenter::AddBundle() {
  Dollar::DollarView& bundle = _dollarFactory.Create();
  _dollars.push_back(&bundle);
  // The view's money flag changes only as the stack goes from empty to one bundle, and back in
  // RemoveTopBundle.
  if (_dollars.size() == 1) _view.SetIsWithMoney(true);
  bundle.SetParent(_view.DollarsStartPosition());
  // The new bundle is already counted in the size, hence the minus one: the third sits two bundle
  // heights up.
  bundle.SetLocalPosition({0.f, BundleHeight() * static_cast<float>(_dollars.size() - 1), 0.f});
  bundle.ResetLocalRotation();
}

void MiniHelperPresenter::RemoveTopBundle() {
  if (_dollars.empty()) return;
  _dollars.back()->Dispose();
  _dollars.pop_back();
  if (_dollars.empty()) _view.SetIsWithMoney(false);
}

float MiniHelperPresenter::BundleHeight() const {
  return _dollars.empty() ? 0.f : _dollars.front()->Size().y;
}

void MiniHelperPresenter::Walk() {
  const glm::vec3 position = _view.Position();
  const glm::vec3 target = _characterPresenter.GetPosition();
  if (!_navMeshSurface.IsSameMesh(_searchedBuild) || position != _searchedFrom || target != _searchedTo) {
    // The search writes into the spare buffer, so a failed one leaves the helper on its last good
    // path. The end points are recorded either way, and a failure is not retried until someone
    // moves or the mesh changes.
    if (_navMeshSurface.FindPath(position, target, _pathSearch) != engine::NavPathStatus::None) {
      std::swap(_path, _pathSearch);
    }
    _searchedFrom = position;
    _searchedTo = target;
    _searchedBuild = _navMeshSurface.BuildCount();
  }
  // The first point is where the search began and the second is the next corner, so a shorter path
  // gives nowhere to go.
  if (_path.size() < 2) return;

  const glm::vec3 next = _path[1];
  const float distance = GroundDistance(position, next);
  const bool straightReach = _path.size() == 2;
  glm::vec2 direction(0.f);
  // The helper stops within StoppingDistance only on the last stretch; at a corner it keeps going
  // however near the character is. The lower bound keeps the division below away from zero.
  if (!(distance <= StoppingDistance && straightReach) && distance > MinStepDistance) {
    direction = glm::vec2(next.x - position.x, next.z - position.z) / distance;
  }
  // On the last stretch the speed falls with distance: 2.8 units away gives 2.8 / 3.5 = 0.8 of
  // full speed. Before a corner the factor stays 1.
  const float speedFactor = distance < AccelerationDistance && straightReach ? distance / AccelerationDistance : 1.f;
  _view.SetMovementSpeedMultiplier(speedFactor * _characterDataProxy.MovementSpeedMultiplier().Value());
  _view.Move(direction, _time.DeltaTime());
}

// Uses only the last stretch of the path. If that is 8 units long, t is 2 / 8 = 0.25 and the
// helper lands 2 units short of the character; if it is 1 unit long, t is capped at 1 and the
// helper lands on the corner before. Without a path it stays where it is.
void MiniHelperPresenter::SetPositionNearCharacter() {
  if (_navMeshSurface.FindPath(_view.Position(), _characterPresenter.GetPosition(), _pathSearch) ==
          engine::NavPathStatus::None ||
      _pathSearch.size() < 2) {
    return;
  }
  const glm::vec3 last = _pathSearch.back();
  const glm::vec3 beforeLast = _pathSearch[_pathSearch.size() - 2];
  const float stretch = glm::length(beforeLast - last);
  const float t = stretch > 0.f ? std::min(StoppingDistance / stretch, 1.f) : 0.f;
  _view.SetPosition(last + (beforeLast - last) * t);
}

void MiniHelperPresenter::TransferDelayedDollarReward(glm::vec3 startPosition) {
  const BigNumber withheld = _miniHelperDataProxy.WithheldDollars().Value();
  if (withheld == BigNumber::zero) return;

  // Finished entries are reused and none is erased, so the index held by steps and landings keeps
  // pointing at the same transfer.
  auto free = std::find_if(_transfers.begin(), _transfers.end(), [](const Transfer& transfer) { return !transfer.inUse; });
  if (free == _transfers.end()) free = _transfers.emplace(_transfers.end());
  const int index = static_cast<int>(free - _transfers.begin());
  Transfer& transfer = *free;
  transfer.inUse = true;
  // At least one step, as the count divides the reward on the next line.
  transfer.stepCount = std::max(1, static_cast<int>(DollarsTransferringDuration / engine::Time::FixedDeltaTime));
  transfer.part = withheld / static_cast<double>(transfer.stepCount);
  // The balance already includes the withheld reward, so this is what the hands stand for before
  // the first note lands.
  transfer.base = _dollarWalletDataProxy.Dollars().Value() - withheld;
  transfer.nextStep = 0;
  transfer.lastArrivedSlot = -1;
  transfer.startPosition = startPosition;
  // Captures the index and not the reference, because a later transfer may grow the vector and
  // move its elements.
  transfer.steps = _scheduler.EveryFixedUpdate().Subscribe([this, index] { TransferStep(index); });
}

void MiniHelperPresenter::EndSubscriptions() {
  _subscriptions.Dispose();
  for (Transfer& transfer : _transfers) transfer.steps.Dispose();
}

// Launches end first, so no new note joins the list while the notes in the air are being disposed.
void MiniHelperPresenter::Dispose() {
  EndSubscriptions();
  for (Dollar::DollarView* note : _flyingNotes) note->Dispose();
  _flyingNotes.clear();
}

// With a base of 2000 and a part of 200, step 0 gives 1 bundle and slot 0, and step 1 gives 2200 /
// 2000 = 1.1, rounded up to 2, so slot 1. A base of zero gives -1 at step 0.
int MiniHelperPresenter::SlotIndex(const Transfer& transfer, int step) const {
  return BundlesFor(transfer.base + transfer.part * static_cast<double>(step)) - 1;
}

void MiniHelperPresenter::TransferStep(int transferIndex) {
  Transfer& transfer = _transfers[static_cast<std::size_t>(transferIndex)];
  if (transfer.nextStep >= transfer.stepCount) {
    // The step after the last launch.
    transfer.steps.Dispose();
    return;
  }
  const int step = transfer.nextStep++;
  Dollar::DollarView& note = _dollarFactory.Create();
  note.SetParent(_view.DollarsStartPosition());
  note.SetPosition(transfer.startPosition);
  // The clamp lifts a slot of -1 to the bottom of the stack and brings one above the drawn stack
  // down to its top.
  const int slot = std::clamp(SlotIndex(transfer, step), 0, MaxShownBundles - 1);
  const float height = note.Size().y * static_cast<float>(slot);
  _flyingNotes.push_back(&note);
  Dollar::DollarView* flying = &note;
  note.MoveToLocalPosition({0.f, height, 0.f}, true, [this, flying, transferIndex, step] {
    std::erase(_flyingNotes, flying);
    TransferArrived(transferIndex, step);
  });
}

void MiniHelperPresenter::TransferArrived(int transferIndex, int step) {
  Transfer& transfer = _transfers[static_cast<std::size_t>(transferIndex)];
  _miniHelperDataProxy.RemoveFromWithheldDollars(transfer.part);
  if (step % SoundEveryNotes == 0) _soundsManager.PlaySound(Sounds::AudioKey::Dollars, 1.f, false);
  const int slot = SlotIndex(transfer, step);
  // Many notes share a slot, so the stack is refreshed here only when a landing reaches a higher
  // one than the landing before.
  if (slot > transfer.lastArrivedSlot) UpdateDollarsInHands();
  transfer.lastArrivedSlot = slot;
  // The parts are rounded shares and may not add up exactly to the reward, so the landing of the
  // last launched note clears what is left.
  if (step == transfer.stepCount - 1) {
    _miniHelperDataProxy.ResetWithheldDollars();
    // The slot is free once its launches are over too; they are: the last note has landed.
    transfer.inUse = false;
  }
}

}  // namespace Game::MiniHelper
