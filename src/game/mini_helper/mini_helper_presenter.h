#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/lifetime_token.h"
#include "engine/reactive/disposable.h"
#include "game/character/i_character_companion.h"
#include "screens/slot_machine_popup/i_delayed_dollar_reward_transfer.h"
#include "utils/big_number.h"

namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}
namespace Data::DataProxy::DollarWallet {
class IDollarWalletDataProxy;
}
namespace Data::DataProxy::MiniHelper {
class IMiniHelperDataProxy;
}
namespace engine {
class NavMeshSurface;
class Scheduler;
class Time;
}
namespace Game::Character {
class CharacterPresenter;
}
namespace Game::Dollar {
class DollarFactory;
class DollarView;
}  // namespace Game::Dollar
namespace Sounds {
class ISoundsPlayer;
}

namespace Game::MiniHelper {

class MiniHelperView;

// The helper that walks after the character over the navigation mesh and carries the player's money as
// a stack of dollar bundles in its hands: one bundle per DollarsInPackage dollars of the balance
// (rounded up), leaving out the dollars withheld while they fly somewhere. Purchases take their notes
// from the top of the stack; a slot reward is poured into it when the slot-machine popup closes.
//
// The count of bundles follows the balance whatever its size; the stack drawn stops at MaxShownBundles
// (a million dollars would otherwise be a tower of 500 notes reaching out of the view; even 60 stood as a
// green pole four times the helper's height, hiding it; 16 rise a little above its head). Flights aimed
// above the drawn stack land on its top.
class MiniHelperPresenter final : public Character::ICharacterCompanion,
                                  public Screens::SlotMachinePopup::IDelayedDollarRewardTransfer {
 public:
  static constexpr float StoppingDistance = 2.f;
  static constexpr float AccelerationDistance = 3.5f;
  static constexpr float DollarsTransferringDuration = 1.f;
  static constexpr int MaxShownBundles = 16;
  static const BigNumber DollarsInPackage;

  // None is owned: the view and the surface are scene objects, the rest live at least as long as the
  // town scope.
  MiniHelperPresenter(MiniHelperView& view, Character::CharacterPresenter& characterPresenter,
                      const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                      Dollar::DollarFactory& dollarFactory,
                      const Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                      Data::DataProxy::MiniHelper::IMiniHelperDataProxy& miniHelperDataProxy,
                      Sounds::ISoundsPlayer& soundsManager, engine::NavMeshSurface& navMeshSurface,
                      engine::Scheduler& scheduler, const engine::Time& time);
  ~MiniHelperPresenter() override;
  MiniHelperPresenter(const MiniHelperPresenter&) = delete;
  MiniHelperPresenter& operator=(const MiniHelperPresenter&) = delete;

  // Follows the balance and the withheld dollars, and walks every frame, for as long as the view lives.
  void Initialize();

  // The top bundle in the hands, or the hands' anchor when they are empty: where paid notes fly from.
  glm::vec3 GetLastDollarPosition() const;
  // Two units behind the character along the path between them.
  void SetPositionNearCharacter() override;
  // Pours the withheld reward into the stack over DollarsTransferringDuration of physics steps, one
  // note per step flying from `startPosition`.
  void TransferDelayedDollarReward(glm::vec3 startPosition) override;
  // Ends the walking, the following of the balance and the transfers still launching (their notes in
  // the air still land).
  void Dispose();

  // Bundles the balance stands for, and those drawn in the hands.
  int BundleCount() const { return _bundleCount; }
  int ShownBundleCount() const { return static_cast<int>(_dollars.size()); }

 private:
  struct Transfer {
    engine::Disposable steps;
    BigNumber part;
    BigNumber base;
    glm::vec3 startPosition{0.f};
    int stepCount = 0;
    int nextStep = 0;
    int lastArrivedSlot = -1;
    bool inUse = false;
  };

  // What ends with the view: the scene objects may already be gone, so no note is touched.
  void EndSubscriptions();
  void UpdateDollarsInHands();
  void AddBundle();
  void RemoveTopBundle();
  float BundleHeight() const;
  void Walk();
  void TransferStep(int transferIndex);
  void TransferArrived(int transferIndex, int step);
  int SlotIndex(const Transfer& transfer, int step) const;

  MiniHelperView& _view;
  Character::CharacterPresenter& _characterPresenter;
  const Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  Dollar::DollarFactory& _dollarFactory;
  const Data::DataProxy::DollarWallet::IDollarWalletDataProxy& _dollarWalletDataProxy;
  Data::DataProxy::MiniHelper::IMiniHelperDataProxy& _miniHelperDataProxy;
  Sounds::ISoundsPlayer& _soundsManager;
  engine::NavMeshSurface& _navMeshSurface;
  engine::Scheduler& _scheduler;
  const engine::Time& _time;
  // The last path found, and the buffer the next search writes into (swapped in when it finds one).
  std::vector<glm::vec3> _path;
  std::vector<glm::vec3> _pathSearch;
  // Where the last search went from and to, on which build of the mesh: a search between the same two
  // points on the same mesh finds the same path, so while the helper and the character stand still
  // (most frames: the character waits at buildings and machines) the frame asks the mesh nothing.
  glm::vec3 _searchedFrom{0.f};
  glm::vec3 _searchedTo{0.f};
  int _searchedBuild = -1;
  std::vector<Dollar::DollarView*> _dollars;
  int _bundleCount = 0;
  std::vector<Transfer> _transfers;
  // Reward notes in the air, so that an ended presenter can stop them before they land on it.
  std::vector<Dollar::DollarView*> _flyingNotes;
  engine::CompositeDisposable _subscriptions;
  engine::LifetimeToken _lifetime;
};

}  // namespace Game::MiniHelper
