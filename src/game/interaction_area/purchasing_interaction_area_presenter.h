#pragma once

#include <functional>
#include <limits>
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
  // The most notes the stack keeps: what paying the whole price shows. The owner sets it from the price
  // and the package, so that no amount (a damaged save, a wallet that runs short run after run) stacks
  // notes beyond a full purchase.
  void SetMostNotes(int mostNotes) { _mostNotes = mostNotes; }
  // One more note at its place in the stack, at once (rebuilding earlier payments); none once the stack
  // holds the most it keeps.
  void CreateDollarInStack();
  // One more note, flying from `startPosition` to its place; `callback` runs when it lands. On a full
  // stack it flies to the top and goes back to its pool as it lands.
  void MoveDollarInStack(glm::vec3 startPosition, std::function<void()> callback);
  // Every note of the stack back to its pool (those in the air too: their callbacks never run).
  void DespawnDollars();
  // The notes in the air land without running their callbacks: for an owner that goes while they fly
  // (the district whose last package bought the next town, as the town scope ends under the landings).
  // Returns how many were in the air: the owner gives back the dollars it withheld for them.
  int ForgetLandings();

  PurchasingInteractionAreaView& View() const { return _view; }
  int DollarCount() const { return static_cast<int>(_dollars.size()); }

 private:
  struct Flight {
    Dollar::DollarView* note;
    std::function<void()> callback;
    // Not part of the stack: a note beyond the most it keeps, back to its pool when it lands.
    bool passing = false;
    // Its owner has gone: it lands on nothing.
    bool forgotten = false;
  };

  Dollar::DollarView& AddDollar();
  void Landed(Dollar::DollarView* note);

  PurchasingInteractionAreaView& _view;
  Dollar::DollarFactory& _dollarFactory;
  const Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  VibrationManager& _vibrationManager;
  std::vector<Dollar::DollarView*> _dollars;
  int _mostNotes = std::numeric_limits<int>::max();
  // The landing callbacks of the notes in the air, kept here so that a note's flight carries only small
  // captures (a flight starts every physics step while the player pays).
  std::vector<Flight> _flights;
};

}  // namespace Game::InteractionArea
