#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "data/balances/game_balances.h"
#include "data/data_proxy/i_data_proxy.h"
#include "data/proxies/slot_machine/i_slot_machine_data_proxy.h"
#include "engine/core/random.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace Data::DataProxy::SlotMachine {

// Owns the saved spin price; draws and prices the combination, which lives in memory only (a new run
// starts at Cherry, Cherry, Cherry).
class SlotMachineDataProxy final : public IDataProxy, public ISlotMachineDataProxy {
 public:
  static constexpr std::int32_t DefaultSpinPrice = 1;
  static constexpr int SlotCount = 3;

  // Draws with `random` (the runtime's generator in the game, a seeded one in tests); both must outlive
  // this proxy.
  SlotMachineDataProxy(const Balances::GameBalances& gameBalances, engine::Random& random);
  SlotMachineDataProxy(const SlotMachineDataProxy&) = delete;
  SlotMachineDataProxy& operator=(const SlotMachineDataProxy&) = delete;

  const engine::ReadOnlyReactiveProperty<std::int32_t>& SpinPrice() const override { return _spinPrice; }
  void ResetSpinPrice() override;
  void AddToSpinPrice(std::int32_t tokens) override;
  void SubtractFromSpin(std::int32_t tokens) override;
  void SetNextGenerationBigWinOrJackpot() override { _isNextGenerationIsBigWinOrJackpot = true; }
  void GenerateNewSlotCombination() override;
  std::span<const Types::SlotType> GetSlotCombination() const override { return _slotCombination; }
  SlotReward CalculateReward() const override;

  engine::Observable<> GameStateChanged() const override { return _gameStateChanged.AsObservable(); }
  void UpdateData(Models::GameStateModel& gameStateModel) override;
  void ClearData() override {}

 private:
  Models::GameStateModel& RequireGameState() const;

  Models::GameStateModel* _gameStateModel = nullptr;
  const Balances::GameBalances& _gameBalances;
  engine::Random& _random;
  engine::ReactiveProperty<std::int32_t> _spinPrice{DefaultSpinPrice};
  std::array<Types::SlotType, SlotCount> _slotCombination{Types::SlotType::Cherry, Types::SlotType::Cherry,
                                                          Types::SlotType::Cherry};
  bool _isNextGenerationIsBigWinOrJackpot = false;
  engine::Subject<> _gameStateChanged;
};

}  // namespace Data::DataProxy::SlotMachine
