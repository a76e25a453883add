/*
 * Exercises the navigation system's rules for showing, closing, queueing and replacing screens. A
 * request passes through the registry of known types, then the checks for running animations, then
 * the stack; the journal records the events and callbacks that follow, and the log records
 * refusals. The tests compare both in exact order, since callers depend on the sequence as much as
 * on the final state. Waits are chosen around the transitions: a show is unfinished after 0.1 s
 * and finished after 0.3 s, a hide is unfinished after 0.1 s and finished after 0.2 s.
 */
#include "screens_fixture.h"
#include "support/log_expectations.h"

namespace screens_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenNavigationTest : public ScreensFixture {};

TEST_F(ScreenNavigationTest, AScreenWithoutTransitionOpensAndClosesInOneStep) {
  TestScreen first = MakeScreen<FirstPopupView>({.transitions = false});
  Frame();
  EXPECT_FALSE(first.Active());  // deactivated when it started

  // The 7 is the payload for the show callback and comes back in the journal as "show:7"; a show
  // without payload is written as "show:-".
  navigation->Show<FirstPopupView>(7);
  // The callback runs between the two events, so a listener to Showing hears of the screen before
  // the screen itself has its data.
  EXPECT_THAT(TakeJournal(), ElementsAre("Showing:FirstPopupView", "FirstPopupView:show:7", "Showed:FirstPopupView"));
  EXPECT_TRUE(first.Active());
  EXPECT_EQ(first.Alpha(), 1.f);
  EXPECT_TRUE(first.group->Interactable());
  EXPECT_TRUE(first.group->BlocksRaycasts());
  EXPECT_TRUE(first.presenter->IsOnPosition());
  EXPECT_EQ(navigation->GetNavigationPeek(), first.presenter);
  EXPECT_TRUE(Logs().Has(LogLevel::Info, "Try to show screen FirstPopupView"));

  navigation->Close<FirstPopupView>();
  // AllClosed follows Closed because this was the last screen on the stack and nothing was queued.
  EXPECT_THAT(TakeJournal(), ElementsAre("FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed"));
  EXPECT_FALSE(first.Active());
  EXPECT_EQ(first.Alpha(), 0.f);
  EXPECT_FALSE(first.group->Interactable());
  EXPECT_FALSE(first.group->BlocksRaycasts());
  EXPECT_FALSE(first.presenter->IsOnPosition());
  EXPECT_EQ(navigation->GetStackCount(), 0);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ScreenNavigationTest, APopupFadesInWhileItGrowsAndTakesInputOnlyWhenFullyShown) {
  TestScreen first = MakeScreen<FirstPopupView>();
  Frame();

  navigation->Show<FirstPopupView>();
  // Showed is missing on purpose: it belongs to the end of the transition, whereas the show
  // callback runs before it.
  EXPECT_THAT(TakeJournal(), ElementsAre("Showing:FirstPopupView", "FirstPopupView:show:-"));
  EXPECT_TRUE(first.Active());
  EXPECT_EQ(first.Alpha(), 0.f);
  EXPECT_FALSE(first.group->Interactable());
  // The popup grows from a tenth of its size; the scale is set at once, before the first frame of
  // the transition.
  EXPECT_FLOAT_EQ(first.PopupScale(), 0.1f);
  // The screen counts as stacked from the request on, not from the end of its fade.
  EXPECT_EQ(navigation->GetStackCount(), 1);
  EXPECT_EQ(navigation->CurrentAnimatedScreen(), first.presenter);

  Wait(0.1f);
  EXPECT_GT(first.Alpha(), 0.f);
  EXPECT_LT(first.Alpha(), 1.f);
  EXPECT_GT(first.PopupScale(), 0.1f);
  EXPECT_FALSE(first.group->Interactable());
  EXPECT_TRUE(navigation->CheckAnimationPlaying());

  // 0.3 s after the request the transition has finished, and only now does the popup accept
  // presses.
  Wait(0.2f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Showed:FirstPopupView"));
  EXPECT_EQ(first.Alpha(), 1.f);
  EXPECT_FLOAT_EQ(first.PopupScale(), 1.f);
  EXPECT_TRUE(first.group->Interactable());
  EXPECT_TRUE(first.group->BlocksRaycasts());
  EXPECT_FALSE(navigation->CheckAnimationPlaying());
  EXPECT_EQ(navigation->CurrentAnimatedScreen(), nullptr);

  navigation->Close<FirstPopupView>();
  // With a transition the hide callback and the Closed event wait for the end of the hide, unlike
  // in the one-step case.
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_EQ(navigation->CurrentAnimatedScreen(), first.presenter);
  EXPECT_TRUE(first.group->Interactable());  // the hide leaves the popup interactable
  Wait(0.1f);
  EXPECT_LT(first.PopupScale(), 1.f);
  EXPECT_LT(first.Alpha(), 1.f);
  Wait(0.1f);
  EXPECT_THAT(TakeJournal(), ElementsAre("FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed"));
  EXPECT_FALSE(first.Active());
  EXPECT_EQ(navigation->CurrentAnimatedScreen(), nullptr);
}

TEST_F(ScreenNavigationTest, ASecondPopupIsRefusedWhileTheFirstAnimatesAndStacksAfterwards) {
  support::ExpectLog(engine::LogLevel::Error, "animation of another screen is still running: FirstPopupView");
  MakeScreen<FirstPopupView>();
  TestScreen second = MakeScreen<SecondPopupView>();
  Frame();

  navigation->Show<FirstPopupView>();
  Wait(0.1f);
  TakeJournal();
  navigation->Show<SecondPopupView>();
  // A refused request leaves no trace but this line: it is neither stacked nor queued, and no
  // event is raised.
  EXPECT_THAT(Errors(), ElementsAre("animation of another screen is still running: FirstPopupView"));
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_FALSE(second.Active());
  EXPECT_EQ(navigation->GetStackCount(), 1);

  Wait(0.2f);
  // The same request is accepted now that the first popup has finished, 0.3 s after it was shown.
  navigation->Show<SecondPopupView>();
  EXPECT_EQ(navigation->GetStackCount(), 2);
  EXPECT_EQ(navigation->GetNavigationPeek(), second.presenter);
  // The shown screen is moved behind its siblings in the child order, which puts it on top when
  // drawn.
  EXPECT_EQ(second.object->GetTransform().SiblingIndex(), canvas->GetTransform().ChildCount() - 1);
  Wait(0.3f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Showed:FirstPopupView", "Showing:SecondPopupView", "SecondPopupView:show:-",
                                         "Showed:SecondPopupView"));
  EXPECT_THAT(Errors(), ::testing::SizeIs(1));
}

TEST_F(ScreenNavigationTest, ClosingDuringTheShowTransitionFadesOutFromWhereItWasAndNeverReportsShown) {
  TestScreen first = MakeScreen<FirstPopupView>();
  Frame();
  navigation->Show<FirstPopupView>();
  Wait(0.1f);
  // Kept so that the hide can be compared with where the interrupted fade had got to.
  const float reached = first.Alpha();
  ASSERT_GT(reached, 0.f);
  ASSERT_LT(reached, 1.f);
  TakeJournal();

  navigation->Close<FirstPopupView>();
  // The screen is still on top of the stack while it hides, so it can be reached through the peek.
  // Its show animation must have stopped, or the two would pull the alpha in opposite directions.
  EXPECT_FALSE(navigation->GetNavigationPeek()->OnShowTransitionAnimation()->IsPlaying());
  EXPECT_TRUE(navigation->CheckAnimationPlaying());  // the hide
  Frame();
  // Lower than before but above zero after one frame: the hide carries on from the reached alpha
  // and does not jump to full or to none.
  EXPECT_LT(first.Alpha(), reached);
  EXPECT_GT(first.Alpha(), 0.f);

  Wait(0.2f);
  EXPECT_THAT(TakeJournal(), ElementsAre("FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed"));
  EXPECT_FALSE(first.Active());
  // Covers the time in which the interrupted show would have ended, so a late Showed would be
  // caught.
  Wait(0.5f);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_EQ(first.Alpha(), 0.f);
}

TEST_F(ScreenNavigationTest, DelayedRequestsWaitForTheStackToEmptyAndComeOldestFirst) {
  MakeScreen<FirstPopupView>({.transitions = false});
  MakeScreen<SecondPopupView>({.transitions = false});
  TestScreen third = MakeScreen<ThirdPopupView>({.transitions = false});
  Frame();

  // Nothing open: a delayed request shows at once.
  navigation->Show<FirstPopupView>(1, true, true);
  // With an empty stack the delayed flag makes no difference, and nothing is left in the queue.
  EXPECT_EQ(navigation->GetNavigationPeek()->GetGameObject().Name(), "FirstPopupView");
  EXPECT_EQ(navigation->DelayedCount(), 0);

  // After the payload come setAsLastSibling and the delayed flag. Both requests are queued because
  // the first popup is open.
  navigation->Show<SecondPopupView>(2, true, true);
  navigation->Show<ThirdPopupView>(3, false, true);
  EXPECT_EQ(navigation->DelayedCount(), 2);
  EXPECT_EQ(navigation->GetStackCount(), 1);
  TakeJournal();

  navigation->Close<FirstPopupView>();
  // The oldest request takes the place of the closed screen at once. AllClosed is not raised,
  // since from the listener's view the screens have not run out.
  EXPECT_THAT(TakeJournal(), ElementsAre("FirstPopupView:hide", "Closed:FirstPopupView", "Showing:SecondPopupView",
                                         "SecondPopupView:show:2", "Showed:SecondPopupView"));
  // Read before the third popup is shown, to be compared with its position afterwards.
  const int thirdIndex = third.object->GetTransform().SiblingIndex();
  navigation->Close<SecondPopupView>();
  EXPECT_THAT(TakeJournal(), ElementsAre("SecondPopupView:hide", "Closed:SecondPopupView", "Showing:ThirdPopupView",
                                         "ThirdPopupView:show:3", "Showed:ThirdPopupView"));
  EXPECT_EQ(third.object->GetTransform().SiblingIndex(), thirdIndex);  // queued without setAsLastSibling
  navigation->Close<ThirdPopupView>();
  // With the queue used up, closing the last screen finally raises AllClosed.
  EXPECT_THAT(TakeJournal(), ElementsAre("ThirdPopupView:hide", "Closed:ThirdPopupView", "AllClosed"));
}

TEST_F(ScreenNavigationTest, AReplaceShowClosesTheTopAtOnceAndLeavesTheQueueWaiting) {
  TestScreen first = MakeScreen<FirstPopupView>();
  MakeScreen<SecondPopupView>({.transitions = false});
  MakeScreen<ThirdPopupView>({.transitions = false});
  Frame();

  // With an empty queue the replacement empties the stack for a moment.
  ShowFully<FirstPopupView>();
  TakeJournal();
  // The last argument asks for a replacement: the top screen is closed first and the new one shown
  // in its place.
  navigation->Show<SecondPopupView>(2, true, false, true);
  // The whole sequence is there without a wait, although the first popup has a hide transition.
  // AllClosed appears in the middle, so its listeners must be ready for a screen that follows
  // immediately.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed", "Showing:SecondPopupView",
                          "SecondPopupView:show:2", "Showed:SecondPopupView"));
  EXPECT_FALSE(first.Active());  // no hide transition
  EXPECT_EQ(navigation->GetStackCount(), 1);

  // With a queued request the replacement does not let it in; the next real close does.
  navigation->Show<FirstPopupView>(1, true, true);
  // The first popup is waiting in the queue, and the replacement must go ahead of it.
  navigation->Show<ThirdPopupView>(3, true, false, true);
  // No AllClosed this time, because a request is still waiting.
  EXPECT_THAT(TakeJournal(), ElementsAre("SecondPopupView:hide", "Closed:SecondPopupView", "Showing:ThirdPopupView",
                                         "ThirdPopupView:show:3", "Showed:ThirdPopupView"));
  EXPECT_EQ(navigation->DelayedCount(), 1);
  navigation->Close<ThirdPopupView>();
  // Showed is absent because the first popup has a transition that has only just begun.
  EXPECT_THAT(TakeJournal(), ElementsAre("ThirdPopupView:hide", "Closed:ThirdPopupView", "Showing:FirstPopupView",
                                         "FirstPopupView:show:1"));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ScreenNavigationTest, ForceCloseAllLeavesTheQueuedScreenShown) {
  TestScreen first = MakeScreen<FirstPopupView>();
  TestScreen second = MakeScreen<SecondPopupView>();
  TestScreen third = MakeScreen<ThirdPopupView>();
  TestScreen fourth = MakeScreen<FourthPopupView>({.transitions = false});
  Frame();
  ShowFully<FirstPopupView>();
  ShowFully<SecondPopupView>();
  // Left unfinished on purpose, so that the forced close meets a running transition on top of the
  // stack.
  navigation->Show<ThirdPopupView>();  // still fading in
  navigation->Show<FourthPopupView>(4, true, true);
  TakeJournal();

  navigation->ForceCloseAllScreens();
  EXPECT_TRUE(Logs().Has(LogLevel::Info, "Force close all screens"));
  // Closed from the top down and without hide transitions. The queued fourth popup is let in once
  // the stack is empty, so a caller of ForceCloseAllScreens cannot count on an empty stack
  // afterwards.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("ThirdPopupView:hide", "Closed:ThirdPopupView", "SecondPopupView:hide",
                          "Closed:SecondPopupView", "FirstPopupView:hide", "Closed:FirstPopupView",
                          "Showing:FourthPopupView", "FourthPopupView:show:4", "Showed:FourthPopupView"));
  EXPECT_EQ(navigation->GetStackCount(), 1);
  EXPECT_EQ(navigation->GetNavigationPeek(), fourth.presenter);
  // The cut-off transition must be forgotten too; a leftover entry would block later requests for
  // a stacked screen.
  EXPECT_EQ(navigation->CurrentAnimatedScreen(), nullptr);
  EXPECT_FALSE(first.Active());
  EXPECT_FALSE(second.Active());
  EXPECT_FALSE(third.Active());
  // The killed fade of the third popup never reports it shown.
  Wait(0.5f);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_FALSE(third.Active());
}

TEST_F(ScreenNavigationTest, AScreenClosedUnderAnotherLeavesTheStackFromWhereItIsSoTheStackEmptiesAgain) {
  // The machine's popup with another above it, and the player walks away from the machine.
  TestScreen first = MakeScreen<FirstPopupView>();
  TestScreen second = MakeScreen<SecondPopupView>();
  Frame();
  ShowFully<FirstPopupView>();
  ShowFully<SecondPopupView>();
  TakeJournal();

  // Closes a screen that is not on top. The system has to take out this very entry and not simply
  // the topmost one.
  navigation->Close<FirstPopupView>();
  Wait(0.2f);
  // No AllClosed, since the second popup is still open.
  EXPECT_THAT(TakeJournal(), ElementsAre("FirstPopupView:hide", "Closed:FirstPopupView"));
  EXPECT_FALSE(first.Active());
  EXPECT_EQ(navigation->GetStackCount(), 1);
  EXPECT_EQ(navigation->GetNavigationPeek(), second.presenter);
  EXPECT_EQ(navigation->CurrentAnimatedScreen(), nullptr);

  navigation->Close<SecondPopupView>();
  Wait(0.2f);
  // If the first popup had stayed in the stack, AllClosed would be missing here.
  EXPECT_THAT(TakeJournal(), ElementsAre("SecondPopupView:hide", "Closed:SecondPopupView", "AllClosed"));
  EXPECT_FALSE(navigation->IsAnyScreens());

  // Opened again, the machine's popup is the only screen, and closes as usual.
  ShowFully<FirstPopupView>();
  navigation->Close<FirstPopupView>();
  Wait(0.2f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Showing:FirstPopupView", "FirstPopupView:show:-", "Showed:FirstPopupView",
                                         "FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed"));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ScreenNavigationTest, TheEndOfOneScreensTransitionLeavesAnotherThatStillRunsAnimating) {
  support::ExpectLog(engine::LogLevel::Error, "animation of another screen is still running: SecondPopupView");
  // Not stacked, so the stack is still empty while this screen fades in.
  MakeScreen<FirstPopupView>({.stacked = false});
  MakeScreen<SecondPopupView>();
  TestScreen third = MakeScreen<ThirdPopupView>();
  Frame();
  navigation->Show<FirstPopupView>();
  Wait(0.1f);
  navigation->Show<SecondPopupView>();  // nothing stacked yet: accepted while the first fades in
  Wait(0.2f);                           // the first's fade has ended, the second's has not
  // 0.3 s after the start the first fade is over, while the second is 0.2 s old and still running.
  // The end of the first must not wipe the record of the second.
  ASSERT_EQ(navigation->CurrentAnimatedScreen(), navigation->GetAvailableScreen<SecondPopupView>());

  navigation->Show<ThirdPopupView>();
  // The refusal names the second popup, which shows that the right transition is being tracked.
  EXPECT_THAT(Errors(), ElementsAre("animation of another screen is still running: SecondPopupView"));
  EXPECT_FALSE(third.Active());
  EXPECT_EQ(navigation->GetStackCount(), 1);
}

TEST_F(ScreenNavigationTest, AShownScreenDimsWhatLiesBeneathItFromItsShowToTheEndOfItsHide) {
  TestScreen popup = MakeScreen<FirstPopupView>();
  TestScreen seeThrough = MakeScreen<SecondPopupView>({.transitions = false});
  // Transparent means that what lies beneath should stay undimmed while this screen is shown.
  seeThrough.presenter->SetIsTransparent(true);
  Frame();
  EXPECT_FALSE(popup.group->DimsBeneath());

  navigation->Show<FirstPopupView>();
  // Dimming and taking presses are separate: the group dims from the moment of the request, but
  // becomes interactable at the end of the fade.
  EXPECT_TRUE(popup.group->DimsBeneath()) << "while it fades in, though it takes no presses itself yet";
  Wait(0.3f);
  EXPECT_TRUE(popup.group->DimsBeneath());
  navigation->Close<FirstPopupView>();
  Wait(0.1f);
  EXPECT_TRUE(popup.group->DimsBeneath()) << "while it fades out";
  Wait(0.1f);
  // 0.2 s after the close the hide has ended, and the dimming ends with it.
  EXPECT_FALSE(popup.group->DimsBeneath());

  navigation->Show<SecondPopupView>();
  EXPECT_FALSE(seeThrough.group->DimsBeneath()) << "a transparent screen covers nothing";
  navigation->Close<SecondPopupView>();
  EXPECT_FALSE(seeThrough.group->DimsBeneath());
}

TEST_F(ScreenNavigationTest, AScreenOutsideTheStackComesAndGoesWithoutStackEvents) {
  support::ExpectLog(engine::LogLevel::Error, "You are trying to show the same screen again. FirstPopupView");
  TestScreen overlay = MakeScreen<FirstPopupView>({.stacked = false});
  TestScreen popup = MakeScreen<SecondPopupView>({.transitions = false});
  Frame();

  // Repeated to show that nothing is left behind from one round to the next; the waits let both
  // transitions finish.
  for (int round = 0; round < 3; ++round) {
    navigation->Show<FirstPopupView>();
    Wait(0.3f);
    EXPECT_TRUE(overlay.Active());
    navigation->Close<FirstPopupView>();
    Wait(0.2f);
    EXPECT_FALSE(overlay.Active());
  }
  EXPECT_EQ(navigation->GetStackCount(), 0);
  for (const std::string& line : TakeJournal()) {
    // Show and hide lines are allowed here, but the closing events belong to the stack, which this
    // screen never enters.
    EXPECT_THAT(line, ::testing::Not(::testing::AnyOf(::testing::StartsWith("Closed"), ::testing::Eq("AllClosed"))));
  }

  // Its own transition does not hold up a stacked screen.
  navigation->Show<FirstPopupView>();
  // Accepted although the overlay is still fading in, because no screen is stacked yet.
  navigation->Show<SecondPopupView>();
  EXPECT_TRUE(popup.Active());
  // With a stack, showing the animating unstacked screen again is refused by name.
  navigation->Show<FirstPopupView>();
  // The animating screen is the requested one itself, so the message differs from the one about
  // another screen's animation.
  EXPECT_THAT(Errors(), ElementsAre("You are trying to show the same screen again. FirstPopupView"));
}

TEST_F(ScreenNavigationTest, RequestsForUnknownOrClosedScreensAreDroppedWithTheirLogLines) {
  support::ExpectLog(engine::LogLevel::Error, "Cannot show screen. No such screen type MissingPopupView");
  MakeScreen<FirstPopupView>({.transitions = false});
  Frame();

  navigation->Show<MissingPopupView>();
  // Closing an unknown type goes through the same lookup and logs the same line, even though it
  // speaks of showing.
  navigation->Close<MissingPopupView>();
  EXPECT_THAT(Errors(), ElementsAre("Cannot show screen. No such screen type MissingPopupView",
                                    "Cannot show screen. No such screen type MissingPopupView"));
  EXPECT_TRUE(Logs().Has(LogLevel::Info, "Try to show screen MissingPopupView"));

  // With a screen open the unknown type is still refused, and nothing changes.
  navigation->Show<FirstPopupView>();
  navigation->Show<MissingPopupView>();
  EXPECT_EQ(navigation->GetStackCount(), 1);
  // Drops the errors gathered so far, so the last check speaks for the silent close alone.
  Logs().Clear();

  // Closing a stacked screen that is not open is ignored silently.
  navigation->Close<FirstPopupView>();
  TakeJournal();
  // The type is known but the screen has already left the stack, so there is no callback, event or
  // error.
  navigation->Close<FirstPopupView>();
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ScreenNavigationTest, ShowingTheTopScreenAgainReplaysItWithoutStackingItTwice) {
  MakeScreen<FirstPopupView>();
  Frame();
  ShowFully<FirstPopupView>(1);
  TakeJournal();
  // Shown again with new data while it is on top: the events and the callback run once more, but
  // the stack keeps its single entry.
  ShowFully<FirstPopupView>(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("Showing:FirstPopupView", "FirstPopupView:show:2", "Showed:FirstPopupView"));
  EXPECT_EQ(navigation->GetStackCount(), 1);
  navigation->Close<FirstPopupView>();
  Wait(0.2f);
  // One close is enough to raise AllClosed, which confirms that there was no second entry.
  EXPECT_THAT(TakeJournal(), ElementsAre("FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed"));
}

TEST_F(ScreenNavigationTest, TheShowTransitionWaitsForReadyToShowAndAClosedShowStopsWaiting) {
  TestScreen first = MakeScreen<FirstPopupView>();
  Frame();
  // Holds back the transition, not the request: the screen is activated and stacked while it
  // waits.
  first.presenter->SetReadyToShow(false);
  navigation->Show<FirstPopupView>();
  Wait(1.f);
  EXPECT_TRUE(first.Active());
  EXPECT_EQ(first.Alpha(), 0.f);
  // Once a transition starts it sets the scale to 0.1, so a scale of 1 shows that it has not.
  EXPECT_FLOAT_EQ(first.PopupScale(), 1.f);  // the transition has not begun
  TakeJournal();

  first.presenter->SetReadyToShow(true);
  Frame();  // the transition starts and takes its first step
  EXPECT_LT(first.PopupScale(), 0.5f);
  EXPECT_GT(first.Alpha(), 0.f);
  Wait(0.3f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Showed:FirstPopupView"));
  navigation->Close<FirstPopupView>();
  Wait(0.2f);

  // Closed while waiting: becoming ready later shows nothing.
  first.presenter->SetReadyToShow(false);
  navigation->Show<FirstPopupView>();
  Wait(0.1f);
  navigation->Close<FirstPopupView>();
  // Readiness arrives after the close. The wait must have been cancelled by then, or the closed
  // popup would fade in again.
  first.presenter->SetReadyToShow(true);
  Wait(0.5f);
  EXPECT_FALSE(first.Active());
  // The second round has no Showed between the show and hide lines, yet the close is reported in
  // full.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed", "Showing:FirstPopupView",
                          "FirstPopupView:show:-", "FirstPopupView:hide", "Closed:FirstPopupView", "AllClosed"));
}

TEST_F(ScreenNavigationTest, AThrowingShowCallbackIsLoggedAndTheScreenStillOpens) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in OnShowCallback of screen FirstPopupView: no slot machine");
  TestScreen first = MakeScreen<FirstPopupView>();
  MakeScreen<SecondPopupView>({.transitions = false});
  Frame();
  // Replaces the journal's own callback with one that fails, as a popup might when something it
  // needs is absent.
  first.presenter->SetOnShowCallback([](const std::any&) { throw std::runtime_error("no slot machine"); });

  ShowFully<FirstPopupView>();
  // The message of the exception is carried into the log, so the cause is not lost when it is
  // caught.
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Error, "no slot machine"));
  EXPECT_EQ(navigation->GetStackCount(), 1);
  EXPECT_EQ(first.Alpha(), 1.f);
  // The system must remain usable after the failure, so another screen can be stacked on top as
  // usual.
  navigation->Show<SecondPopupView>();
  EXPECT_EQ(navigation->GetStackCount(), 2);
}

TEST_F(ScreenNavigationTest, StackQueries) {
  support::ExpectLog(engine::LogLevel::Error, "Cannot show screen. No such screen type FirstPopupView");
  TestScreen first = MakeScreen<FirstPopupView>();
  TestScreen second = MakeScreen<SecondPopupView>({.transitions = false});
  Frame();
  EXPECT_FALSE(navigation->IsAnyScreens());
  EXPECT_EQ(navigation->GetNavigationPeek(), nullptr);
  // Makes the two queries differ below: the first popup counts as a screen but not as one that
  // covers the view.
  first.presenter->SetIsTransparent(true);

  ShowFully<FirstPopupView>();
  EXPECT_TRUE(navigation->IsAnyScreens());
  EXPECT_FALSE(navigation->IsAnyNonTransparentScreens());
  navigation->Show<SecondPopupView>();
  EXPECT_TRUE(navigation->IsAnyNonTransparentScreens());
  EXPECT_EQ(navigation->GetStackCount(), 2);

  // Empties the stack without running callbacks or transitions, so the objects stay as they are
  // and it is up to the caller to deal with them.
  navigation->ClearNavigationStack();
  EXPECT_EQ(navigation->GetStackCount(), 0);
  EXPECT_TRUE(second.Active());  // forgotten, not closed

  // Clears the registry, a separate store from the stack. From here the type is unknown even
  // though its object still exists.
  navigation->ClearAvailableScreens();
  navigation->Show<FirstPopupView>();
  EXPECT_THAT(Errors(), ElementsAre("Cannot show screen. No such screen type FirstPopupView"));
  // Registration can be repeated by hand for a view that is already awake and injected.
  first.view->AddScreenToAvailableScreens();
  EXPECT_EQ(navigation->GetAvailableScreen<FirstPopupView>(), first.presenter);
}

}  // namespace
}  // namespace screens_test
