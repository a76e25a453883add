/*
 * Stands in for everything the slot machine popup talks to: the price and draw data, the wallet,
 * the withheld dollars, the machine, the main screen, the reward transfer and the sounds. Each
 * fake keeps just enough state to answer the presenter and records its calls in public lists that
 * tests read afterwards. Some are linked: taking tokens lowers the character's count, and a reward
 * transfer empties the withheld dollars. Draws come from a script and flying dollars land on
 * request, so a test decides both the result and the timing.
 */
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "data/proxies/mini_helper/i_mini_helper_data_proxy.h"
#include "data/proxies/slot_machine/i_slot_machine_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/reactive/reactive_property.h"
#include "game/character/fake_character_data_proxy.h"
#include "screens/main_screen/i_main_screen_presenter.h"
#include "screens/slot_machine_popup/i_delayed_dollar_reward_transfer.h"
#include "screens/slot_machine_popup/i_slot_machine.h"
#include "services/sound/i_sounds_player.h"
#include "utils/invalid_operation.h"

namespace popup_test {

using Data::Types::SlotType;
using Combination = std::array<SlotType, 3>;

// The shared price and the draw, with the draws scripted by the test (all Cherry once the script ends).
// The reward pays 100 a token without a match, 400 for a pair, 1200 for three alike.
class FakeSlotMachineDataProxy final : public Data::DataProxy::SlotMachine::ISlotMachineDataProxy {
 public:
  const engine::ReadOnlyReactiveProperty<std::int32_t>& SpinPrice() const override { return price; }
  // Sets the price back without an entry in changes, which records only steps up and down.
  void ResetSpinPrice() override { price.SetValue(1); }
  void AddToSpinPrice(std::int32_t tokens) override {
    changes.push_back(tokens);
    price.SetValue(price.Value() + tokens);
  }
  void SubtractFromSpin(std::int32_t tokens) override {
    // The price may not reach zero: from 10, subtracting 9 leaves 1, but subtracting 10 throws.
    // The check comes before any change, so a refused step leaves no entry in changes.
    if (price.Value() - tokens <= 0) throw Utils::InvalidOperation();
    changes.push_back(-tokens);
    price.SetValue(price.Value() - tokens);
  }
  // Does nothing, because the result of a draw is decided by the script alone.
  void SetNextGenerationBigWinOrJackpot() override {}
  void GenerateNewSlotCombination() override {
    ++draws;
    combination = Combination{SlotType::Cherry, SlotType::Cherry, SlotType::Cherry};
    // Each draw uses up one scripted combination. The three cherries set above stay when the
    // script is empty, and draws counts both kinds.
    if (!script.empty()) {
      combination = script.front();
      script.pop_front();
    }
  }
  // The span points into this object's own array, so its contents change with the next draw. Copy
  // it to keep an old result.
  std::span<const SlotType> GetSlotCombination() const override { return combination; }
  Data::DataProxy::SlotMachine::SlotReward CalculateReward() const override {
    Data::DataProxy::SlotMachine::SlotReward reward;
    for (int i = 0; i < 3; ++i) {
      int same = 1;
      // Counts how many reels from i onwards match reel i. For Banana, Cherry, Cherry the counts
      // are 1, 2, 1, so the pair found at i = 1 wins and gives its type.
      for (int j = i + 1; j < 3; ++j) same += combination[i] == combination[j] ? 1 : 0;
      // Strictly greater, so a later reel with the same count does not replace the type already
      // found.
      if (same > reward.matchCount) {
        reward.matchCount = same;
        reward.slotType = combination[i];
      }
    }
    const double perToken = reward.matchCount == 3 ? 1200.0 : reward.matchCount == 2 ? 400.0 : 100.0;
    // Uses the price at the moment of the call: a pair at price 10 pays 400 * 10 = 4000.
    reward.reward = BigNumber(perToken * price.Value());
    return reward;
  }

  engine::ReactiveProperty<std::int32_t> price{1};
  Combination combination{SlotType::Cherry, SlotType::Cherry, SlotType::Cherry};
  std::deque<Combination> script;
  std::vector<std::int32_t> changes;  // +n added, -n subtracted (0 for a subtraction of nothing)
  int draws = 0;
};

class FakeWallet final : public Data::DataProxy::DollarWallet::IDollarWalletDataProxy {
 public:
  const engine::ReadOnlyReactiveProperty<BigNumber>& Dollars() const override { return dollars; }
  void AddToWallet(const BigNumber& value) override {
    // Keeps single payments apart from the total, and is filled before the balance changes, so a
    // subscriber to the balance already finds the new entry.
    added.push_back(value);
    dollars.SetValue(dollars.Value() + value);
  }
  void ResetWallet() override { dollars.SetValue(BigNumber()); }

  engine::ReactiveProperty<BigNumber> dollars;
  std::vector<BigNumber> added;
};

// Holds the withheld dollars as one balance and lists every accepted addition. Removing and
// resetting change the balance only.
class FakeMiniHelperData final : public Data::DataProxy::MiniHelper::IMiniHelperDataProxy {
 public:
  const engine::ReadOnlyReactiveProperty<BigNumber>& WithheldDollars() const override { return withheld; }
  void AddToWithheldDollars(const BigNumber& dollars) override {
    // Zero and negative amounts are refused before anything is recorded, so a caller that
    // withholds an empty reward fails loudly.
    if (!(dollars > BigNumber())) throw Utils::InvalidOperation();
    added.push_back(dollars);
    withheld.SetValue(withheld.Value() + dollars);
  }
  void RemoveFromWithheldDollars(const BigNumber& dollars) override { withheld.SetValue(withheld.Value() - dollars); }
  void ResetWithheldDollars() override { withheld.SetValue(BigNumber()); }

  engine::ReactiveProperty<BigNumber> withheld;
  std::vector<BigNumber> added;
};

// The machine of the visit: taking tokens takes them from the character's data.
class FakeSlotMachine final : public Screens::SlotMachinePopup::ISlotMachine {
 public:
  explicit FakeSlotMachine(game_test::FakeCharacterDataProxy& character) : _character(character) {}
  void TakeTokens(int tokensCount) override {
    taken.push_back(tokensCount);
    _character.tokens.SetValue(_character.tokens.Value() - tokensCount);
  }
  glm::vec3 TokenRootPosition() const override { return tokenRoot; }

  std::vector<int> taken;
  glm::vec3 tokenRoot{4.f, 1.f, -2.f};

 private:
  // Only a reference, so the character data has to outlive the machine. PopupFixture ensures this
  // by declaring the character first.
  game_test::FakeCharacterDataProxy& _character;
};

// Records the main screen's animations; the flying dollars land when the test says so.
class FakeMainScreen final : public Screens::MainScreen::IMainScreenPresenter {
 public:
  void ShowBoosterUsingPanel(std::function<void()>) override {}
  void HideBoosterUsingPanel() override {}
  void ChangeCurrencyWalletsSiblingIndex(bool asFirst) override { walletsAsFirst.push_back(asFirst); }
  void PlayTokensSubtractingAnimation(int) override {}
  void PlayTokensRedHighlightingAnimation() override { ++redHighlights; }
  void PlayDollarsAddingAnimation(const BigNumber& addedDollars, glm::vec3 startPosition,
                                  std::function<void()> dollarsReachedIconCallback) override {
    // The callback is stored, not called, so the dollars stay in the air until LandDollars runs.
    flights.push_back({addedDollars, startPosition, std::move(dollarsReachedIconCallback)});
  }
  void PlayFullAnimation() override {}

  // Every flight still in the air reaches the wallet icon.
  void LandDollars() {
    // Takes the whole list out first. A callback may start a new flight, which then goes into the
    // emptied list without disturbing this loop and waits for the next landing.
    auto landing = std::exchange(flights, {});
    for (auto& flight : landing) {
      landed.push_back(flight.dollars);
      // A flight may come without a callback, and calling an empty std::function would throw.
      if (flight.arrived) flight.arrived();
    }
  }

  struct Flight {
    BigNumber dollars;
    glm::vec3 start;
    std::function<void()> arrived;
  };
  std::vector<bool> walletsAsFirst;
  int redHighlights = 0;
  std::vector<Flight> flights;
  std::vector<BigNumber> landed;
};

class FakeRewardTransfer final : public Screens::SlotMachinePopup::IDelayedDollarRewardTransfer {
 public:
  explicit FakeRewardTransfer(FakeMiniHelperData& miniHelper) : _miniHelper(miniHelper) {}
  // Pours what is withheld, as the mini helper does.
  void TransferDelayedDollarReward(glm::vec3 startPosition) override {
    // The amount has to be noted before the reset below, which sets it to zero. A transfer with
    // nothing withheld is still recorded, with an amount of zero.
    transfers.push_back({startPosition, _miniHelper.withheld.Value()});
    _miniHelper.ResetWithheldDollars();
  }
  std::vector<std::pair<glm::vec3, BigNumber>> transfers;

 private:
  FakeMiniHelperData& _miniHelper;
};

// Plays nothing and keeps each request in call order with its volume and loop flag.
class RecordingSounds final : public Sounds::ISoundsPlayer {
 public:
  void PlaySound(Sounds::AudioKey audioKey, float volume, bool loop) override {
    played.push_back({audioKey, volume, loop});
  }
  struct Played {
    Sounds::AudioKey key;
    float volume;
    bool loop;
  };
  // Reduces the record to its keys, for tests that care about which sounds came in which order but
  // not how they were played.
  std::vector<Sounds::AudioKey> Keys() const {
    std::vector<Sounds::AudioKey> keys;
    for (const Played& sound : played) keys.push_back(sound.key);
    return keys;
  }
  std::vector<Played> played;
};

}  // namespace popup_test
