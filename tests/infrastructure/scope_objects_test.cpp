/*
 * Pins down the life cycle ScopeObjects gives the objects declared in it, by having test objects
 * write their steps to a shared journal and comparing the order. Starting runs in joining order,
 * end steps run in reverse, and the owned objects are destroyed after that, latest made first. The
 * tests end a scope by Dispose, by Stop and by its destructor.
 */
#include "infrastructure/composition/scope_objects.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Infrastructure::Composition::IDisposable;
using Infrastructure::Composition::IInitializable;
using Infrastructure::Composition::ScopeObjects;
using Journal = std::vector<std::string>;

// Journals its destruction as well as both steps, so the journal must outlive it.
class Both final : public IInitializable, public IDisposable {
 public:
  Both(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
  ~Both() override { _journal.push_back("destroy " + _name); }
  void Initialize() override { _journal.push_back("init " + _name); }
  void Dispose() override { _journal.push_back("dispose " + _name); }

 private:
  std::string _name;
  Journal& _journal;
};

class InitOnly final : public IInitializable {
 public:
  InitOnly(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
  void Initialize() override { _journal.push_back("init " + _name); }

 private:
  std::string _name;
  Journal& _journal;
};

class Plain {
 public:
  explicit Plain(int value) : value(value) {}
  int value;
};

TEST(ScopeObjectsTest, InitialisesInDeclarationOrderAndDisposesInReverseOnce) {
  Journal journal;
  // Declared outside the scope's block, it is destroyed after the last check, so no "destroy view"
  // is expected below.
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
    EXPECT_EQ(journal,
              (Journal{"init moveSystem", "init districts", "init activatables", "init view", "init tutorial"}));

    journal.clear();
    scope.Dispose();
    scope.Dispose();
    // The end steps mirror the joining order, but destruction mirrors the making order: tutorial
    // was made before activatables and so is destroyed after it. InitOnly has no end step and
    // journals no destruction, so districts is absent.
    EXPECT_EQ(journal, (Journal{"dispose tutorial", "dispose view", "dispose activatables", "dispose moveSystem",
                                "destroy activatables", "destroy tutorial", "destroy moveSystem"}));
    // Emptied while the scope still lives, so what its destructor adds would stand alone.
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
  EXPECT_EQ(journal, (Journal{"dispose controller", "destroy controller"}));

  journal.clear();
  ScopeObjects ended;
  ended.Make<Both>("late", journal);
  ended.Dispose();
  // Once disposed, the scope no longer starts: the journal gains no init.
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
  EXPECT_EQ(journal, (Journal{"dispose second", "dispose first"}));
  scope.Initialize();
  journal.clear();

  // Stop has already run the end steps, so only destruction is left.
  scope.Dispose();
  EXPECT_EQ(journal, (Journal{"destroy second", "destroy first"})) << "the end steps are not repeated";
}

}  // namespace
