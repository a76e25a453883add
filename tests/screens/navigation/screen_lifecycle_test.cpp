/*
 * Checks how screens enter and leave the navigation system's registry and stack as their objects
 * wake, get injected, are copied, or are destroyed at awkward moments. The tests create popups
 * through the fixture, show or close them through the navigation system, and compare the journal
 * of events and callbacks with the expected order. TakeJournal also empties the journal, so a call
 * whose result is dropped marks the point from which the next comparison counts. Most cases end a
 * screen or the system itself in mid-transition and then wait, to see that nothing is reported
 * late.
 */
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "screens_fixture.h"
#include "support/log_expectations.h"

namespace screens_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenLifecycleTest : public ScreensFixture {};

TEST_F(ScreenLifecycleTest, AViewRegistersOnceItIsBothAwakeAndInjected) {
  // Injected first, woken later: registers when it wakes.
  GameObject& object = GameObject::Create("Late", &canvas->GetTransform());
  // Keeps the object asleep while its components are added, so that injection really comes before
  // waking.
  object.SetActive(false);
  object.AddComponent<engine::ui::CanvasGroup>();
  ScreenPresenter& presenter = object.AddComponent<ScreenPresenter>();
  FirstPopupView& view = object.AddComponent<FirstPopupView>();
  view.Construct(*navigation);
  // Injection alone is not enough: a sleeping view must stay unknown to the navigation system.
  EXPECT_EQ(navigation->GetAvailableScreen<FirstPopupView>(), nullptr);
  object.SetActive(true);
  EXPECT_EQ(navigation->GetAvailableScreen<FirstPopupView>(), &presenter);
  EXPECT_EQ(view.GetScreenPresenter(), &presenter);
  EXPECT_EQ(view.GetScreenType(), ScreenType::Of<FirstPopupView>());

  // Woken first (the scene's hooks), injected later: registers on injection.
  TestScreen second = MakeScreen<SecondPopupView>();
  // Looked up straight after creation, with no frame in between, so registration cannot depend on
  // a later update.
  EXPECT_EQ(navigation->GetAvailableScreen<SecondPopupView>(), second.presenter);
}

TEST_F(ScreenLifecycleTest, ADestroyedScreenLeavesRegistryAndStackWithoutEvents) {
  // The error is announced at the start although the request that causes it is the last step of
  // the test.
  support::ExpectLog(engine::LogLevel::Error, "Cannot show screen. No such screen type SecondPopupView");
  TestScreen first = MakeScreen<FirstPopupView>();
  TestScreen second = MakeScreen<SecondPopupView>({.transitions = false});
  Frame();
  ShowFully<FirstPopupView>();
  navigation->Show<SecondPopupView>();
  TakeJournal();

  // The checks come after a frame, so the destruction has been carried out by then. Other tests
  // here use DestroyImmediate and check at once.
  GameObject::Destroy(*second.object);
  Frame();
  EXPECT_EQ(navigation->GetStackCount(), 1);
  EXPECT_EQ(navigation->GetAvailableScreen<SecondPopupView>(), nullptr);

  // Destroyed in the middle of its hide transition: nothing is left animating.
  navigation->Close<FirstPopupView>();
  GameObject::Destroy(*first.object);
  Frame();
  EXPECT_EQ(navigation->GetStackCount(), 0);
  EXPECT_EQ(navigation->CurrentAnimatedScreen(), nullptr);
  // Longer than the hide would have taken, so a callback left over from the destroyed screen would
  // show up in the journal.
  Wait(0.5f);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  navigation->Show<SecondPopupView>();
  EXPECT_THAT(Errors(), ElementsAre("Cannot show screen. No such screen type SecondPopupView"));
}

TEST_F(ScreenLifecycleTest, UnloadingTheTownSceneTakesItsScreensAwayAndKeepsTheNavigationSystem) {
  engine::SceneManager& scenes = GetRuntime().GetScenes();
  engine::Scene& town = scenes.CreateScene("Town1GameScene");
  scenes.SetActiveScene(town);
  // Created after the town became the active scene, so the canvas and the screens under it go away
  // with that scene.
  canvas = &GameObject::Create("Canvas");
  MakeScreen<FirstPopupView>();
  MakeScreen<SecondPopupView>({.transitions = false});
  Frame();
  navigation->Show<FirstPopupView>();  // unloaded mid-transition
  // The last argument marks the request as delayed. A screen is already stacked, so this one is
  // queued instead of shown.
  navigation->Show<SecondPopupView>(2, true, true);
  TakeJournal();

  navigation->ClearAvailableScreens();
  scenes.UnloadScene(town);
  Wait(0.5f);
  EXPECT_EQ(navigation->GetStackCount(), 0);
  EXPECT_EQ(navigation->CurrentAnimatedScreen(), nullptr);
  // The queue outlives the scene. Destroying the stacked screen empties the stack without a close,
  // so the waiting request is not let in and AllClosed is not raised.
  EXPECT_EQ(navigation->DelayedCount(), 1);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  // The next town's screens register and work.
  canvas = &GameObject::Create("Canvas");
  // Needs the new canvas assigned just before, since the previous one was unloaded with its town.
  TestScreen next = MakeScreen<FirstPopupView>();
  Frame();
  ShowFully<FirstPopupView>();
  EXPECT_EQ(navigation->GetNavigationPeek(), next.presenter);
  EXPECT_THAT(TakeJournal(), ElementsAre("Showing:FirstPopupView", "FirstPopupView:show:-", "Showed:FirstPopupView"));
}

TEST_F(ScreenLifecycleTest, AnOldViewGoingAwayKeepsTheRegistrationOfItsSuccessor) {
  TestScreen old = MakeScreen<FirstPopupView>();
  // Registers under the same type and takes the entry over from the first view.
  TestScreen fresh = MakeScreen<FirstPopupView>();
  EXPECT_EQ(navigation->GetAvailableScreen<FirstPopupView>(), fresh.presenter);
  // The departing view may remove the entry only if it is still its own; otherwise the successor
  // could no longer be shown.
  GameObject::DestroyImmediate(*old.object);
  EXPECT_EQ(navigation->GetAvailableScreen<FirstPopupView>(), fresh.presenter);
  GameObject::DestroyImmediate(*fresh.object);
  EXPECT_EQ(navigation->GetAvailableScreen<FirstPopupView>(), nullptr);
}

TEST_F(ScreenLifecycleTest, ScreensOutliveTheNavigationSystemSafely) {
  TestScreen first = MakeScreen<FirstPopupView>();
  Frame();
  navigation->Show<FirstPopupView>();
  Wait(0.1f);
  GameObject::DestroyImmediate(navigation->GetGameObject());
  // The object behind the fixture's pointer has just been destroyed, so the pointer must not be
  // used again.
  navigation = nullptr;
  Wait(0.5f);  // the show transition ends with nobody to tell
  // The fade runs to its end without the system that started it.
  EXPECT_EQ(first.Alpha(), 1.f);
  // The screen now goes after the system it was registered with, the reverse of the usual order,
  // and must cope with its absence.
  GameObject::DestroyImmediate(*first.object);
}

TEST_F(ScreenLifecycleTest, AScreenThatStaysActiveAfterStartIsInvisibleAndLetsPressesThrough) {
  // Screens normally deactivate themselves when they start; this option leaves the object active,
  // so hiding rests on the canvas group alone.
  TestScreen first = MakeScreen<FirstPopupView>({.deactivateAfterStart = false});
  Frame();
  EXPECT_TRUE(first.Active());
  EXPECT_EQ(first.Alpha(), 0.f);
  EXPECT_FALSE(first.group->Interactable());
  EXPECT_FALSE(first.group->BlocksRaycasts());
}

TEST_F(ScreenLifecycleTest, TheCloseButtonRunsTheViewActionThenClosesAndIgnoresQuickRepeats) {
  TestScreen first = MakeScreen<FirstPopupView>({.transitions = false});
  engine::ui::Button& close =
      GameObject::Create("Close", &first.object->GetTransform()).AddComponent<engine::ui::Button>();
  first.view->SetCloseButton(&close);
  // Writing to the same journal as the events makes the order visible: the view's action first,
  // then the close.
  first.view->SetOnClickCloseButton([this] { journal.push_back("click sound"); });
  Frame();
  navigation->Show<FirstPopupView>();
  TakeJournal();

  close.InvokeClick();
  EXPECT_THAT(TakeJournal(), ElementsAre("click sound", "FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed"));
  // Opened again so that the ignored press would have something to close.
  navigation->Show<FirstPopupView>();
  TakeJournal();
  Wait(0.1f);
  close.InvokeClick();  // within 200 ms of the last accepted press
  EXPECT_THAT(TakeJournal(), IsEmpty());
  Wait(0.15f);
  // 250 ms after the accepted press but only 150 ms after the ignored one: an ignored press must
  // not restart the 200 ms window.
  close.InvokeClick();
  EXPECT_THAT(TakeJournal(), ElementsAre("click sound", "FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed"));
}

TEST_F(ScreenLifecycleTest, ACopiedScreenKeepsItsSettingsButNotItsCallbacks) {
  // Not stacked here, and transparent below: both differ from how the other screens are set up, so
  // a copy that fell back to defaults would be noticed.
  TestScreen first = MakeScreen<FirstPopupView>({.stacked = false});
  first.presenter->SetIsTransparent(true);
  GameObject& copy = GameObject::Instantiate(*first.object, &canvas->GetTransform());
  ScreenPresenter* presenter = copy.GetComponent<ScreenPresenter>();
  ASSERT_NE(presenter, nullptr);
  EXPECT_FALSE(presenter->ShouldPutInNavStack());
  EXPECT_TRUE(presenter->IsTransparent());
  EXPECT_FALSE(presenter->OnShowCallback());
  ASSERT_NE(presenter->PopupTransform(), nullptr);
  // The popup transform must point into the copy's own children. Pointing at the original's child
  // would animate the wrong screen.
  EXPECT_EQ(&presenter->PopupTransform()->GetGameObject().GetTransform().Parent()->GetGameObject(), &copy);
  EXPECT_NE(presenter->OnShowTransitionAnimation(), nullptr);
  // Each screen needs its own animation object, or playing one would disturb the other.
  EXPECT_NE(presenter->OnShowTransitionAnimation(), first.presenter->OnShowTransitionAnimation());
}

}  // namespace
}  // namespace screens_test
