#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "utils/big_number.h"

namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}
namespace Game {
class VibrationManager;
}
namespace Game::Dollar {
class DollarFactory;
class DollarView;
}  // namespace Game::Dollar

namespace Game::InteractionArea {

class PurchasingInteractionAreaView;

// The stack of dollar notes on a purchasing area and the size of one payment package. The owner of the
// area (a building, a district's next-region area) drives the payment: it sends one package per physics
// step, flown in here, and pays it when its note lands.
class PurchasingInteractionAreaPresenter {
 public:
  // None is owned: the view is a scene object, the others outlive the town scope's objects.
  PurchasingInteractionAreaPresenter(PurchasingInteractionAreaView& view, Dollar::DollarFactory& dollarFactory,
                                     const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                                     VibrationManager& vibrationManager);
  // Notes still in the air stop where they are: their landings would reach an owner that has gone.
  ~PurchasingInteractionAreaPresenter();
  PurchasingInteractionAreaPresenter(const PurchasingInteractionAreaPresenter&) = delete;
  PurchasingInteractionAreaPresenter& operator=(const PurchasingInteractionAreaPresenter&) = delete;

  // One package per physics step pays `fullPrice` in the character's dollar transfer duration: the price
  // over (duration × steps per second), rounded up to a whole dollar.
  BigNumber GetDollarsInPackage(const BigNumber& fullPrice) const;
  // One more note at its place in the stack, at once (rebuilding earlier payments).
  void CreateDollarInStack();
  // One more note, flying from `startPosition` to its place; `callback` runs when it lands.
  void MoveDollarInStack(glm::vec3 startPosition, std::function<void()> callback);
  // Every note of the stack back to its pool (those in the air too: their callbacks never run).
  void DespawnDollars();
  // The notes in the air land without running their callbacks: for an owner that goes while they fly
  // (the district whose last package bought the next town, as the town scope ends under the landings).
  // Returns how many were in the air: the owner gives back the dollars it withheld for them.
  int ForgetLandings() {
    const int forgotten = static_cast<int>(_flights.size());
    _flights.clear();
    return forgotten;
  }

  PurchasingInteractionAreaView& View() const { return _view; }
  int DollarCount() const { return static_cast<int>(_dollars.size()); }

 private:
  struct Flight {
    Dollar::DollarView* note;
    std::function<void()> callback;
  };

  Dollar::DollarView& AddDollar();
  void Landed(Dollar::DollarView* note);

  PurchasingInteractionAreaView& _view;
  Dollar::DollarFactory& _dollarFactory;
  const Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  VibrationManager& _vibrationManager;
  std::vector<Dollar::DollarView*> _dollars;
  // The landing callbacks of the notes in the air, kept here so that a note's flight carries only small
  // captures (a flight starts every physics step while the player pays).
  std::vector<Flight> _flights;
};

}  // namespace Game::InteractionArea
