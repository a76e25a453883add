/*
 * In-memory fakes of the wallet, booster and building records, for town code that works through
 * the data proxy interfaces. Their state sits in public reactive properties and subjects, and the
 * interface getters hand out those same objects read-only, so a test can write a field directly
 * and subscribers hear of it as they would after a call. A payment links two of them: the building
 * takes dollars from the wallet it was constructed with, so both sides of a purchase can be
 * checked.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "data/proxies/boosters/i_x2_tokens_booster_data_proxy.h"
#include "data/proxies/buildings/i_building_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "utils/big_number.h"
#include "utils/invalid_operation.h"

namespace game_test {

class FakeWallet final : public Data::DataProxy::DollarWallet::IDollarWalletDataProxy {
 public:
  const engine::ReadOnlyReactiveProperty<BigNumber>& Dollars() const override { return dollars; }
  void AddToWallet(const BigNumber& value) override { dollars.SetValue(dollars.Value() + value); }
  void ResetWallet() override { dollars.SetValue(BigNumber::zero); }

  engine::ReactiveProperty<BigNumber> dollars{BigNumber::zero};
};

// Nothing here counts time. Activating only raises the active flag, which stays up until a test
// lowers it, and the remaining time moves only when a test writes it.
class FakeX2TokensBooster final : public Data::DataProxy::Boosters::IX2TokensBoosterDataProxy {
 public:
  float GetDuration() const override { return 60.f; }
  const engine::ReadOnlyReactiveProperty<float>& RemainingTime() const override { return remaining; }
  const engine::ReadOnlyReactiveProperty<bool>& IsActive() const override { return active; }
  engine::Observable<bool> BoosterTimerElapsed() const override { return elapsed.AsObservable(); }
  void ActivateBooster() override { active.SetValue(true); }
  engine::Observable<bool> WaitingTimerElapsed() const override { return elapsed.AsObservable(); }
  void RestartWaitingTimer() override {}

  engine::ReactiveProperty<float> remaining{0.f};
  engine::ReactiveProperty<bool> active{false};
  // Feeds both the booster timer and the waiting timer events, so one OnNext reaches the
  // subscribers of both.
  engine::Subject<bool> elapsed;
};

// A building's record with the real proxy's rules: payments capped at the rest of the price and at the
// wallet, refused once bought or with an empty wallet; tokens between 0 and the capacity.
class FakeBuildingDataProxy final : public Data::DataProxy::Buildings::IBuildingDataProxy {
 public:
  explicit FakeBuildingDataProxy(FakeWallet& wallet) : _wallet(wallet) {}

  bool IsPurchased() const override { return purchased; }
  const engine::ReadOnlyReactiveProperty<BigNumber>& PurchaseDollars() const override { return paid; }
  const engine::ReadOnlyReactiveProperty<std::int32_t>& TokensAmount() const override { return tokens; }
  const engine::ReadOnlyReactiveProperty<float>& TokensProductivity() const override { return productivity; }
  engine::Observable<bool> BuildingPurchased() const override { return purchasedEvent.AsObservable(); }
  engine::Observable<bool> TokenGenerated() const override { return generated.AsObservable(); }
  BigNumber GetUnlockCost() const override { return cost; }
  std::int32_t GetTokensCapacity() const override { return capacity; }

  // Worked example: at a price of 1000 with 900 paid and 50 in the wallet, a part of 200 is cut to
  // the smallest of 200, 100 and 50. The wallet drops to 0, paid rises to 950 and the building
  // stays unbought; the next call throws because the wallet is empty.
  void BuyBuildingPart(double paymentPart) override {
    if (purchased || _wallet.dollars.Value() <= BigNumber::zero) throw ::Utils::InvalidOperation();
    // As the real proxy: a record paid beyond its price pays nothing back.
    const double rest = std::max(0.0, (cost - paid.Value()).ToDouble());
    const double part = std::min({paymentPart, rest, _wallet.dollars.Value().ToDouble()});
    _wallet.dollars.SetValue(_wallet.dollars.Value() - part);
    paid.SetValue(paid.Value() + part);
    ++payments;
    // A part of 0 still counts as a payment, and a record already paid up to its price passes this
    // check and becomes bought.
    if (paid.Value() < cost) return;
    // Set before the event goes out, so a handler that asks IsPurchased gets true.
    purchased = true;
    purchasedEvent.OnNext(true);
  }
  void BuyBuilding() override {}
  void GenerateToken() override {
    if (tokens.Value() >= capacity) throw ::Utils::InvalidOperation();
    // The amount rises before the event, so a TokenGenerated handler reads the new count. At the
    // capacity of 10, an eleventh token throws above and neither changes.
    tokens.SetValue(tokens.Value() + 1);
    generated.OnNext(true);
  }
  void GenerateMaxTokensNumber() override {}
  void RemoveToken() override {
    if (tokens.Value() <= 0) throw ::Utils::InvalidOperation();
    tokens.SetValue(tokens.Value() - 1);
  }

  bool purchased = false;
  BigNumber cost{1000.0};
  std::int32_t capacity = 10;
  int payments = 0;
  engine::ReactiveProperty<BigNumber> paid{BigNumber::zero};
  engine::ReactiveProperty<std::int32_t> tokens{0};
  engine::ReactiveProperty<float> productivity{0.5f};
  engine::Subject<bool> purchasedEvent;
  engine::Subject<bool> generated;

 private:
  // Not owned: the wallet has to outlive the building.
  FakeWallet& _wallet;
};

}  // namespace game_test
