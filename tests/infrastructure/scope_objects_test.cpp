/*
 * Checks how a scope starts, stops and frees the objects it holds, and which mistakes it reports
 * at its start. Small probe classes write each step into a shared journal, so a test compares one
 * list of strings to see both which steps ran and in what order. Make creates and enlists in one
 * go, while Own creates now and leaves the enlisting to a later Join. The journal and the
 * assertion recorder are declared before the scope, because the scope's destructor may still run
 * steps that write to them.
 */
#include "infrastructure/composition/scope_objects.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/assert.h"
#include "support/log_expectations.h"

namespace {

using Infrastructure::Composition::ScopeObjects;
using Journal = std::vector<std::string>;

// Has both a start and an end step and also notes its destruction, which lets a test tell the end
// step apart from the freeing of the object.
class Both final {
 public:
  Both(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
  ~Both() { _journal.push_back("destroy " + _name); }
  void Initialize() { _journal.push_back("init " + _name); }
  void Dispose() { _journal.push_back("dispose " + _name); }

 private:
  std::string _name;
  Journal& _journal;
};

// Has no end step and a silent destructor, so after its init line it leaves no trace: "districts"
// is absent from the expected dispose and destroy lists.
class InitOnly final {
 public:
  InitOnly(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
  void Initialize() { _journal.push_back("init " + _name); }

 private:
  std::string _name;
  Journal& _journal;
};

class Plain {
 public:
  explicit Plain(int value) : value(value) {}
  int value;
};

// A second start only: the scope enlists it, an activation queue runs it.
class ActivateOnly final {
 public:
  explicit ActivateOnly(Journal& journal) : _journal(journal) {}
  void Activate() { _journal.push_back("activate"); }

 private:
  Journal& _journal;
};

// A presenter with its steps on its second base, joined through that base: the object starts at
// another address than the base does.
class Counted {
 public:
  virtual ~Counted() = default;
  int count = 0;
};
class StartedPresenter {
 public:
  virtual ~StartedPresenter() = default;
  void Initialize() { started = true; }
  bool started = false;
};
class Screen final : public Counted, public StartedPresenter {};

}  // namespace

// A specialisation has to stand in a namespace that encloses `engine`, so the unnamed namespace is
// closed around it. It also has to come before the first `Make<Plain>`, which would otherwise use
// the general value.
template <>
inline constexpr bool engine::WithoutLifecycle<Plain> = true;

namespace {

// The handler is a plain static function with no object to carry state, so the conditions are
// static too and shared by the tests. AssertionRecorder empties them at its start.
struct FailedAssertion {
  static inline std::vector<std::string> conditions;
  static void Record(const char* condition, const engine::SourcePlace&) { conditions.emplace_back(condition); }
};

// Catches the scope's own checks, which would otherwise fail the test at once.
class AssertionRecorder {
 public:
  AssertionRecorder() : _previous(engine::SetAssertionHandler(&FailedAssertion::Record)) {
    FailedAssertion::conditions.clear();
  }
  // Puts back the handler found at construction, so later tests get their usual failing checks
  // again.
  ~AssertionRecorder() { engine::SetAssertionHandler(_previous); }
  const std::vector<std::string>& Conditions() const { return FailedAssertion::conditions; }

 private:
  engine::AssertionHandler _previous;
};

TEST(ScopeObjectsTest, InitialisesInDeclarationOrderAndDisposesInReverseOnce) {
  Journal journal;
  // Declared outside the scope's block, so it outlives the scope that calls its steps.
  Both sceneComponent("view", journal);  // found in the scene: joins the steps, not owned
  {
    ScopeObjects scope;
    scope.Make<Both>("moveSystem", journal);
    scope.Make<InitOnly>("districts", journal);
    EXPECT_EQ(scope.Make<Plain>(7).value, 7);
    // Needed by the activation step, declared after it: made first, joining at its own place.
    Both& tutorial = scope.Own<Both>("tutorial", journal);
    scope.Make<Both>("activatables", journal);
    scope.Join(sceneComponent);
    scope.Join(tutorial);
    EXPECT_TRUE(journal.empty()) << "declaring runs no step";

    scope.Initialize();
    scope.Initialize();
    // Start order follows enlisting, not creation: "tutorial" was created before "activatables"
    // but joined last, so it starts last. The second Initialize adds nothing.
    EXPECT_EQ(journal,
              (Journal{"init moveSystem", "init districts", "init activatables", "init view", "init tutorial"}));

    journal.clear();
    scope.Dispose();
    scope.Dispose();
    // Two passes, each backwards. End steps reverse the order of enlisting, so tutorial and view
    // come first; destruction then reverses the order of creation, so activatables goes before
    // tutorial. No object is destroyed until the last end step has run, so an end step may still
    // use the others.
    EXPECT_EQ(journal, (Journal{"dispose tutorial", "dispose view", "dispose activatables", "dispose moveSystem",
                                "destroy activatables", "destroy tutorial", "destroy moveSystem"}));
    journal.clear();
  }
  EXPECT_TRUE(journal.empty()) << "the scope's end does not repeat its dispose";
}

TEST(ScopeObjectsTest, AScopeThatEndsBeforeItStartedStillDisposesAndNeverInitialises) {
  Journal journal;
  {
    ScopeObjects scope;
    scope.Make<Both>("controller", journal);
  }
  // End steps run even though no init step did, so a Dispose() must cope with an object that was
  // never initialised.
  EXPECT_EQ(journal, (Journal{"dispose controller", "destroy controller"}));

  journal.clear();
  ScopeObjects ended;
  ended.Make<Both>("late", journal);
  ended.Dispose();
  // The scope has already freed its object, so a late start must find nothing to run.
  ended.Initialize();
  EXPECT_EQ(journal, (Journal{"dispose late", "destroy late"}));
}

TEST(ScopeObjectsTest, StoppingRunsTheEndStepsAtOnceAndKeepsTheObjectsUntilDisposed) {
  Journal journal;
  ScopeObjects scope;
  scope.Make<Both>("first", journal);
  scope.Make<Both>("second", journal);
  scope.Initialize();
  journal.clear();

  scope.Stop();
  scope.Stop();
  // No destroy lines yet: after Stop the objects are still alive, and references to them stay
  // valid until Dispose.
  EXPECT_EQ(journal, (Journal{"dispose second", "dispose first"}));
  scope.Initialize();
  journal.clear();

  scope.Dispose();
  EXPECT_EQ(journal, (Journal{"destroy second", "destroy first"})) << "the end steps are not repeated";
}

TEST(ScopeObjectsTest, AnOwnedObjectNeverEnlistedIsFoundWhenTheScopeStarts) {
  support::ExpectLog(engine::LogLevel::Error, "The scope owns an object it never enlisted");
  Journal journal;
  AssertionRecorder assertions;
  ScopeObjects scope;
  scope.Make<Both>("enlisted", journal);
  // Own without a Join is the mistake under test: the scope holds the object but has no place for
  // it in the start order.
  scope.Own<InitOnly>("forgotten", journal);
  scope.Initialize();
  EXPECT_EQ(assertions.Conditions(), (std::vector<std::string>{"everyOwnedObjectEnlisted"}));
  EXPECT_EQ(journal, (Journal{"init enlisted"})) << "a forgotten object is not started behind the scope's back";
  scope.Dispose();
}

TEST(ScopeObjectsTest, AnObjectJoinedThroughABaseCountsAsEnlisted) {
  AssertionRecorder assertions;
  ScopeObjects scope;
  Screen& screen = scope.Own<Screen>();
  StartedPresenter& presenter = screen;
  // Makes sure the case is real: if both addresses were equal, a scope comparing bare pointers
  // would pass as well.
  ASSERT_NE(static_cast<const void*>(&presenter), static_cast<const void*>(&screen));
  scope.Join(presenter);
  scope.Initialize();
  EXPECT_TRUE(assertions.Conditions().empty());
  EXPECT_TRUE(screen.started);
}

TEST(ScopeObjectsTest, AnActivationNoQueueRunsIsFoundWhenTheScopeStarts) {
  support::ExpectLog(engine::LogLevel::Error, "whose Activate() no activation queue runs");
  Journal journal;
  AssertionRecorder assertions;
  ScopeObjects scope;
  ActivateOnly& queued = scope.Make<ActivateOnly>(journal);
  scope.Make<ActivateOnly>(journal);
  // Taking the activation is what marks the object as handed out. The second object gets no such
  // call, so one condition is recorded, not two.
  const engine::Activation activation = scope.ActivationOf(queued);
  scope.Initialize();
  EXPECT_EQ(assertions.Conditions(), (std::vector<std::string>{"everyActivationHandedOut"}));
  EXPECT_TRUE(journal.empty()) << "the scope does not activate: its queue does";
  // Plays the queue's part. A single "activate" shows that the handle reaches its own object and
  // not the second one.
  activation.Activate();
  EXPECT_EQ(journal, (Journal{"activate"}));
}

TEST(ScopeObjectsTest, AnActivationHandedOutBeforeItsObjectJoinsCounts) {
  Journal journal;
  AssertionRecorder assertions;
  ScopeObjects scope;
  ActivateOnly& tutorial = scope.Own<ActivateOnly>(journal);
  // Taken between Own and Join, so the scope has to remember the hand-out for an object it has not
  // enlisted yet.
  const engine::Activation activation = scope.ActivationOf(tutorial);
  scope.Join(tutorial);
  scope.Initialize();
  EXPECT_TRUE(assertions.Conditions().empty());
  (void)activation;
}

}  // namespace
