/*
 * Manages the shared spin price, draws three reels and works out their reward. Price changes are
 * written to the saved model and announced through _gameStateChanged; the observable _spinPrice
 * follows only when UpdateData copies the model back. CalculateReward uses that published price
 * together with the last drawn combination, and neither drawing nor pricing touches the saved
 * state.
 */
#include "data/proxies/slot_machine/slot_machine_data_proxy.h"

#include "utils/invalid_operation.h"

namespace Data::DataProxy::SlotMachine {

using Types::SlotType;

SlotMachineDataProxy::SlotMachineDataProxy(const Balances::GameBalances& gameBalances, engine::Random& random)
    : _gameBalances(gameBalances), _random(random) {}

Models::GameStateModel& SlotMachineDataProxy::RequireGameState() const {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  return *_gameStateModel;
}

void SlotMachineDataProxy::ResetSpinPrice() {
  RequireGameState().slotMachineModel.spinPrice = DefaultSpinPrice;
  _gameStateChanged.OnNext();
}

void SlotMachineDataProxy::AddToSpinPrice(std::int32_t tokens) {
  std::int32_t& spinPrice = RequireGameState().slotMachineModel.spinPrice;
  // The saved Int32 wraps rather than overflowing into undefined behaviour; no caller comes near it.
  spinPrice = static_cast<std::int32_t>(static_cast<std::uint32_t>(spinPrice) + static_cast<std::uint32_t>(tokens));
  _gameStateChanged.OnNext();
}

void SlotMachineDataProxy::SubtractFromSpin(std::int32_t tokens) {
  std::int32_t& spinPrice = RequireGameState().slotMachineModel.spinPrice;
  // Widened to 64 bits so the subtraction can't overflow before the checks. From a price of 3,
  // taking 2 leaves 1, while taking 3 gives 0 and is refused with the price unchanged.
  const std::int64_t result = std::int64_t{spinPrice} - tokens;
  if (result <= 0) throw ::Utils::InvalidOperation();
  // A negative argument could still carry the price past Int32; such a price is refused too.
  if (result > INT32_MAX) throw ::Utils::InvalidOperation();
  spinPrice = static_cast<std::int32_t>(result);
  _gameStateChanged.OnNext();
}

void SlotMachineDataProxy::GenerateNewSlotCombination() {
  for (SlotType& reel : _slotCombination) {
    reel = static_cast<SlotType>(_random.Range(0, Types::SlotTypeCount));
  }
  // The request serves one draw only. Copying reel 0 to reel 1 guarantees a pair, which becomes a
  // triple when reel 2 happens to match.
  if (_isNextGenerationIsBigWinOrJackpot) {
    _isNextGenerationIsBigWinOrJackpot = false;
    _slotCombination[1] = _slotCombination[0];
  }
}

SlotReward SlotMachineDataProxy::CalculateReward() const {
  // The most repeated symbol; a later candidate wins a tie (only a triple has several, all alike).
  int bestCount = 0;
  SlotType symbol = SlotType::Cherry;
  for (int i = 0; i < SlotCount; ++i) {
    int count = 0;
    // Counts later reels equal to reel i, so the count is one less than the number of matching
    // reels: a pair gives 1, a triple 2, and no match leaves 0 with Cherry.
    for (int j = i + 1; j < SlotCount; ++j) {
      if (_slotCombination[i] != _slotCombination[j]) continue;
      ++count;
      if (count >= bestCount) {
        symbol = _slotCombination[i];
        bestCount = count;
      }
    }
  }
  const int matchCount = bestCount + 1;

  const Balances::SlotMachineBalance& balance = _gameBalances.GetSlotMachineBalance();
  BigNumber reward = balance.BaseReward * static_cast<double>(_spinPrice.Value());
  // With a base of 10, a price of 2 and a multiplier of 1.5, a pair pays 20 * 3 = 60. A triple
  // gives 20 * 4.5 = 90 before the jackpot multiplier, and no match keeps the plain 20.
  if (matchCount >= 2) {
    const float factor = balance.GetSlotMultiplier(symbol) * static_cast<float>(matchCount);
    reward = reward * static_cast<double>(factor);
  }
  if (matchCount == 3) reward = reward * Balances::SlotMachineBalance::JackpotMultiplier;
  return SlotReward{matchCount, symbol, reward};
}

void SlotMachineDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  _gameStateModel = &gameStateModel;
  _spinPrice.SetValue(gameStateModel.slotMachineModel.spinPrice);
}

}  // namespace Data::DataProxy::SlotMachine
