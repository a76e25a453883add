/*
 * Drives the state machine through small states that write their Enter and Exit calls into a
 * shared journal, so a test can compare the whole order of calls at once. TestMachine registers
 * its states while it is constructed; the tests then switch between them by type and look at the
 * active state. The states keep only a reference to the journal, so each test declares the journal
 * before the machine and it outlives them.
 */
#include "utils/state_machine/state_machine.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Utils::StateMachine::IPayloadedState;
using Utils::StateMachine::IState;
using Journal = std::vector<std::string>;

class FirstState final : public IState {
 public:
  explicit FirstState(Journal& journal) : _journal(journal) {}
  void Enter() override { _journal.push_back("enter first"); }
  void Exit() override { _journal.push_back("exit first"); }

 private:
  Journal& _journal;
};

class NamedState final : public IPayloadedState<std::string> {
 public:
  explicit NamedState(Journal& journal) : _journal(journal) {}
  // The payload goes into the entry, so the journal also proves that it arrived unchanged.
  void Enter(std::string payload) override { _journal.push_back("enter named " + payload); }
  void Exit() override { _journal.push_back("exit named"); }

 private:
  Journal& _journal;
};

// Never given to AddNewState, so entering it must fail.
class NeverRegisteredState final : public IState {
 public:
  void Enter() override {}
  void Exit() override {}
};

// Declared early because ForwardingState holds a reference to the machine, while its Enter needs
// the full class and is therefore defined after it.
class TestMachine;

// Moves straight on to FirstState from its own Enter, as a boot state hands over to the next one.
class ForwardingState final : public IState {
 public:
  ForwardingState(Journal& journal, TestMachine& machine) : _journal(journal), _machine(machine) {}
  void Enter() override;
  void Exit() override { _journal.push_back("exit forwarding"); }

 private:
  Journal& _journal;
  TestMachine& _machine;
};

class TestMachine final : public Utils::StateMachine::StateMachine {
 public:
  explicit TestMachine(Journal& journal) {
    AddNewState(std::make_unique<FirstState>(journal));
    AddNewState(std::make_unique<NamedState>(journal));
    // The machine is still under construction here; the state only stores the reference and first
    // uses it in Enter.
    AddNewState(std::make_unique<ForwardingState>(journal, *this));
  }
  void AddFirstStateAgain(Journal& journal) { AddNewState(std::make_unique<FirstState>(journal)); }
  template <class T>
  T& Get() const {
    return GetState<T>();
  }
};

void ForwardingState::Enter() {
  _journal.push_back("enter forwarding");
  // Runs inside the machine's own Enter<ForwardingState> call, which is still on the stack.
  _machine.Enter<FirstState>();
}

TEST(StateMachineTest, EnteringLeavesThePreviousStateFirstAndPassesThePayload) {
  Journal journal;
  TestMachine machine(journal);
  EXPECT_EQ(machine.ActiveState(), nullptr);

  machine.Enter<FirstState>();
  machine.Enter<NamedState>(std::string("Town2GameScene"));

  EXPECT_EQ(journal, (Journal{"enter first", "exit first", "enter named Town2GameScene"}));
  // Compares addresses: the active state is the registered object itself.
  EXPECT_EQ(machine.ActiveState(), &machine.Get<NamedState>());
}

TEST(StateMachineTest, EnteringTheActiveStateExitsAndReentersIt) {
  Journal journal;
  TestMachine machine(journal);
  machine.Enter<FirstState>();
  machine.Enter<FirstState>();
  EXPECT_EQ(journal, (Journal{"enter first", "exit first", "enter first"}));
}

TEST(StateMachineTest, AStateIsActiveBeforeItsEnterRunsSoItCanMoveOnFromThere) {
  Journal journal;
  TestMachine machine(journal);
  machine.Enter<ForwardingState>();
  // If the machine marked a state active only after its Enter returned, "exit forwarding" would be
  // missing here.
  EXPECT_EQ(journal, (Journal{"enter forwarding", "exit forwarding", "enter first"}));
  EXPECT_EQ(machine.ActiveState(), &machine.Get<FirstState>());
}

// Both refusals must come before any Exit call: the journal has no "exit first", and FirstState
// stays active.
TEST(StateMachineTest, UnknownOrDuplicateStatesAreRefusedAndChangeNothing) {
  Journal journal;
  TestMachine machine(journal);
  machine.Enter<FirstState>();

  EXPECT_THROW(machine.Enter<NeverRegisteredState>(), std::logic_error);
  EXPECT_THROW(machine.AddFirstStateAgain(journal), std::logic_error);

  EXPECT_EQ(journal, (Journal{"enter first"}));
  EXPECT_EQ(machine.ActiveState(), &machine.Get<FirstState>());
}

}  // namespace
