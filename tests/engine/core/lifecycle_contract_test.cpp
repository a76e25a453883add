#include "engine/core/lifecycle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Started {
  void Initialize() {}
};
struct Ended {
  void Dispose() {}
};
struct Activated {
  void Activate() {}
};
struct Plain {
  int value = 0;
};
struct DeclaredPlain {
  int value = 0;
};
// Declared without steps, and has one: the declaration would hide it.
struct FalselyDeclaredPlain {
  void Initialize() {}
};
// A step under a wrong signature is no step: it would never be called.
struct StartsWithAnArgument {
  void Initialize(int) {}
};
struct StartsWithAResult {
  bool Initialize() { return true; }
};

}  // namespace

template <>
inline constexpr bool engine::WithoutLifecycle<DeclaredPlain> = true;
template <>
inline constexpr bool engine::WithoutLifecycle<FalselyDeclaredPlain> = true;

namespace {

static_assert(engine::HasInitialize<Started> && !engine::HasDispose<Started> && !engine::HasActivate<Started>);
static_assert(engine::HasDispose<Ended> && !engine::HasInitialize<Ended>);
static_assert(engine::HasActivate<Activated> && !engine::HasInitialize<Activated>);
static_assert(engine::Enlistable<Started> && engine::Enlistable<Ended> && engine::Enlistable<Activated>);

// An object with no step that does not say so cannot be enlisted: it would be silently left out.
static_assert(!engine::HasLifecycle<Plain>);
static_assert(!engine::Enlistable<Plain>);
static_assert(engine::Enlistable<DeclaredPlain>);
static_assert(!engine::Enlistable<FalselyDeclaredPlain>);
static_assert(!engine::HasInitialize<StartsWithAnArgument> && !engine::Enlistable<StartsWithAnArgument>);
static_assert(!engine::HasInitialize<StartsWithAResult> && !engine::Enlistable<StartsWithAResult>);

class Journaled {
 public:
  Journaled(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
  void Activate() { _journal.push_back(_name); }

 private:
  std::string _name;
  std::vector<std::string>& _journal;
};

TEST(LifecycleContractTest, AnActivationRunsItsOwnObjectsActivateEachTimeItIsRun) {
  std::vector<std::string> journal;
  Journaled districts("districts", journal);
  Journaled tutorial("tutorial", journal);
  const engine::Activation first(districts);
  const engine::Activation second(tutorial);
  EXPECT_TRUE(journal.empty()) << "making an activation runs nothing";
  second.Activate();
  first.Activate();
  EXPECT_EQ(journal, (std::vector<std::string>{"tutorial", "districts"}));

  // A copy runs the same object's step (an Activation has an Activate() itself: it is not wrapped).
  engine::Activation copied = first;
  copied = second;
  copied.Activate();
  EXPECT_EQ(journal.back(), "tutorial");
}

}  // namespace
