/*
 * Keeps the stack of dollar notes on a purchase area and the notes flying to it. A flying note
 * normally joins the stack at once and holds its place while in the air; when the stack is full it
 * only passes, and goes back to the pool on landing. Landings run through Landed, which looks the
 * note up in _flights to decide whether the owner is told.
 */
#include "game/interaction_area/purchasing_interaction_area_presenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/wallet/dollar_wallet_data_proxy.h"
#include "game/dollar/dollar_factory.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"
#include "services/haptics/vibration_manager.h"

namespace Game::InteractionArea {

PurchasingInteractionAreaPresenter::PurchasingInteractionAreaPresenter(
    PurchasingInteractionAreaView& view, Dollar::DollarFactory& dollarFactory,
    const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy, VibrationManager& vibrationManager)
    : _view(view),
      _dollarFactory(dollarFactory),
      _characterDataProxy(characterDataProxy),
      _vibrationManager(vibrationManager) {}

PurchasingInteractionAreaPresenter::~PurchasingInteractionAreaPresenter() {
  for (Flight& flight : _flights) flight.note->StopMoving();
}

BigNumber PurchasingInteractionAreaPresenter::GetDollarsInPackage(const BigNumber& fullPrice) const {
  // The number of packages that fit in the transfer duration. With 20 of them a price of 105 gives
  // 5.25, rounded up to 6, so 18 packages already cover it.
  const float packages = _characterDataProxy.DollarTransferDuration().Value() *
                         static_cast<float>(Data::DataProxy::DollarWallet::DollarWalletDataProxy::DollarPackagesPerSecond);
  return BigNumber(std::ceil((fullPrice / static_cast<double>(packages)).ToDouble()));
}

Dollar::DollarView& PurchasingInteractionAreaPresenter::AddDollar() {
  Dollar::DollarView& note = _dollarFactory.Create();
  _dollars.push_back(&note);
  note.SetParent(_view.DollarsRoot());
  return note;
}

void PurchasingInteractionAreaPresenter::CreateDollarInStack() {
  if (DollarCount() >= _mostNotes) return;
  Dollar::DollarView& note = AddDollar();
  note.SetPosition(_view.GetDollarPosition(note.Size(), DollarCount() - 1));
}

void PurchasingInteractionAreaPresenter::MoveDollarInStack(glm::vec3 startPosition, std::function<void()> callback) {
  // The second condition lets a first note join even when the limit is 0, so the index below never
  // becomes -1.
  const bool passing = DollarCount() >= _mostNotes && DollarCount() > 0;
  Dollar::DollarView& note = passing ? _dollarFactory.Create() : AddDollar();
  if (passing) note.SetParent(_view.DollarsRoot());
  // Listed before the move starts, because Landed ignores a note it cannot find here.
  _flights.push_back(Flight{&note, std::move(callback), passing});
  Dollar::DollarView* flying = &note;
  note.MoveToPosition(startPosition, _view.GetDollarPosition(note.Size(), DollarCount() - 1),
                      [this, flying] { Landed(flying); });
}

void PurchasingInteractionAreaPresenter::Landed(Dollar::DollarView* note) {
  auto flight = std::find_if(_flights.begin(), _flights.end(), [note](const Flight& f) { return f.note == note; });
  // A stack note dropped by ForgetLandings still lands, but gives no haptic and no callback.
  if (flight == _flights.end()) return;
  // Taken out before the erase, which invalidates the iterator.
  std::function<void()> callback = std::move(flight->callback);
  const bool passing = flight->passing;
  const bool forgotten = flight->forgotten;
  _flights.erase(flight);
  // Back to the pool before the owner hears of it: its callback may end the whole area.
  if (passing) note->Dispose();
  if (forgotten) return;
  _vibrationManager.Haptic(engine::HapticPattern::LightImpact);
  if (callback) callback();
}

int PurchasingInteractionAreaPresenter::ForgetLandings() {
  int forgotten = 0;
  for (Flight& flight : _flights) {
    // Passing flights stay listed after being forgotten, so a second call must not count them
    // again.
    forgotten += flight.forgotten ? 0 : 1;
    flight.forgotten = true;
    flight.callback = nullptr;
  }
  // The notes of the stack land where they were headed; those passing over it still go back to the pool.
  std::erase_if(_flights, [](const Flight& flight) { return !flight.passing; });
  return forgotten;
}

void PurchasingInteractionAreaPresenter::DespawnDollars() {
  for (Dollar::DollarView* note : _dollars) note->Dispose();
  // Only the passing notes are left to return: the other flying notes are also in _dollars and
  // were disposed above.
  for (const Flight& flight : _flights) {
    if (flight.passing) flight.note->Dispose();
  }
  _dollars.clear();
  _flights.clear();
}

}  // namespace Game::InteractionArea
