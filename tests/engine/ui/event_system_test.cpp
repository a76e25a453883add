/*
 * Drives the UI with touches and mouse input and checks which object gets the press, click or
 * drag. The fixture builds one small screen, and both the panel's PointerRecorder and the button's
 * click subscription append to the shared events vector, so a test compares one ordered log across
 * objects. The button has no recorder: a press on it leaves no trace unless it ends in a click.
 * The two table-driven tests reuse one scene for their cases, so they put the switches back before
 * applying a change and clear the log before the tap.
 */
#include <stdexcept>

#include "ui_fixture.h"
#include "support/log_expectations.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A town screen: the movement panel covers the window at the back; a popup with a button lies above.
class EventSystemTest : public UiFixture {
 protected:
  // The panel is made before the popup, which makes it the earlier sibling and puts it underneath;
  // the tests about presses passing through depend on this order.
  EventSystemTest() {
    GameObject& canvas = MakeCanvas();
    panel = &MakeElement("Panel", canvas, {0, 0}, {1, 1}, {0, 0});
    panel->AddComponent<Image>().SetColor({0, 0, 0, 0});  // invisible, still catches presses
    panel->AddComponent<PointerRecorder>(&events);
    popup = &MakeElement("Popup", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600});
    popupGroup = &popup->AddComponent<CanvasGroup>();
    // The popup is 600 x 600 around (540, 960), so its smallest corner is (240, 660); adding (300,
    // 300) puts the middle of the button at (540, 960), the point OnButton names.
    button = &MakeImage("Button", *popup, {300, 300}, {200, 100});  // 440..640 x 910..1010 on screen
    clicks = button->AddComponent<Button>().OnClick().Subscribe([this] { events.push_back("clicked"); });
    // Stretched over the whole button, so a pointer on the button meets the label first.
    label = &MakeElement("Label", *button, {0, 0}, {1, 1}, {0, 0});
    label->AddComponent<Text>("Spin");
  }

  Button& GetButton() { return ButtonOf(); }

 public:
  // Public, like the pointers below, because the case lambdas reach them through an
  // EventSystemTest&. A TEST_F body is a derived class, and C++ refuses it protected members
  // through a reference to the base.
  Button& ButtonOf() { return *button->GetComponent<Button>(); }
  GameObject* panel;
  GameObject* popup;
  CanvasGroup* popupGroup;
  GameObject* button;
  GameObject* label;
  engine::Disposable clicks;
  static constexpr glm::vec2 OnButton{540, 960};
  // Left of x = 240 and below y = 660, so outside the popup, with just the panel there.
  static constexpr glm::vec2 BesideButton{200, 300};
};

// The raycast ends on the label, yet the click is taken by the button, its parent. The panel also
// covers this point and must log nothing.
TEST_F(EventSystemTest, ATapOnAButtonClicksItAndNothingBelow) {
  Tap(OnButton);
  EXPECT_THAT(events, ElementsAre("clicked"));
  EXPECT_EQ(ui.Raycast(OnButton), label);  // the text on top is what the pointer is over
}

TEST_F(EventSystemTest, PressesNoElementTakesReachThePanelBeneath) {
  Tap(BesideButton);
  EXPECT_THAT(events, ElementsAre("Panel:down", "Panel:up", "Panel:click"));
}

// An expected panel sequence means the press passed the popup; an empty list means something
// caught it and no click followed.
TEST_F(EventSystemTest, WhatLetsPressesThrough) {
  struct Case {
    const char* what;
    std::function<void(EventSystemTest&)> change;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"popup not blocking", [](EventSystemTest& t) { t.popupGroup->SetBlocksRaycasts(false); },
       {"Panel:down", "Panel:up", "Panel:click"}},
      {"button inactive", [](EventSystemTest& t) { t.button->SetActive(false); },
       {"Panel:down", "Panel:up", "Panel:click"}},
      {"button and label no raycast targets",
       [](EventSystemTest& t) {
         // Both have to be switched off: with the image alone out of the way, the label over it
         // would still catch the press.
         t.button->GetComponent<Image>()->SetRaycastTarget(false);
         t.label->GetComponent<Text>()->SetRaycastTarget(false);
       },
       {"Panel:down", "Panel:up", "Panel:click"}},
      // These still catch the press; it just does nothing.
      {"button not interactable", [](EventSystemTest& t) { t.ButtonOf().SetInteractable(false); }, {}},
      {"popup not interactable", [](EventSystemTest& t) { t.popupGroup->SetInteractable(false); }, {}},
      {"button disabled", [](EventSystemTest& t) { t.ButtonOf().SetEnabled(false); }, {}},
      {"popup transparent", [](EventSystemTest& t) { t.popupGroup->SetAlpha(0.f); }, {"clicked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share one scene, so each switch a case may flip is set back first; otherwise "popup
    // not blocking" would leak into the cases after it.
    popupGroup->SetBlocksRaycasts(true);
    popupGroup->SetInteractable(true);
    popupGroup->SetAlpha(1.f);
    button->SetActive(true);
    button->GetComponent<Image>()->SetRaycastTarget(true);
    label->GetComponent<Text>()->SetRaycastTarget(true);
    GetButton().SetInteractable(true);
    GetButton().SetEnabled(true);
    c.change(*this);
    // Cleared after the change, so the log holds what the tap caused and nothing earlier.
    events.clear();
    Tap(OnButton);
    EXPECT_EQ(events, c.expected);
  }
}

// The town's movement panel: still pressed under a popup's dim.
class PressedUnderDims final : public engine::ComponentOf<PressedUnderDims>, public engine::ui::IPressedUnderDims {};

TEST_F(EventSystemTest, UnderAPopupsDimOnlyWhatIsPressedUnderDimsTakesPresses) {
  GameObject& canvas = panel->GetTransform().Parent()->GetGameObject();
  // Drawn before the popup: a gear inside the popup's rectangle (240..840 x 660..1260), and one outside.
  GameObject& gear = MakeImage("Gear", canvas, {300, 700}, {100, 100});
  gear.AddComponent<PointerRecorder>(&events);
  // Index 1 is the popup's place, so the popup moves up one. After Far does the same, the order
  // from the back is panel, Far, Gear, popup.
  gear.GetTransform().SetSiblingIndex(1);
  GameObject& far = MakeImage("Far", canvas, {100, 1800}, {100, 100});
  far.AddComponent<PointerRecorder>(&events);
  far.GetTransform().SetSiblingIndex(1);
  auto& pressedUnderDims = panel->AddComponent<PressedUnderDims>();
  // Inside the popup's rectangle but clear of its button, so nothing of the popup's own lies at
  // this point.
  constexpr glm::vec2 OnGear{300, 700};
  constexpr glm::vec2 OnFar{100, 1800};
  const std::vector<std::string> panelTap = {"Panel:down", "Panel:up", "Panel:click"};

  struct Case {
    const char* what;
    std::function<void()> change;
    glm::vec2 at;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"no dim: the gear beneath the popup's rectangle is pressed", [] {}, OnGear, {"Gear:down", "Gear:up", "Gear:click"}},
      {"dim: the press goes on down to the panel", [&] { popupGroup->SetDimsBeneath(true); }, OnGear, panelTap},
      {"dim: the popup's own button above it is pressed", [&] { popupGroup->SetDimsBeneath(true); }, OnButton, {"clicked"}},
      {"dim: outside its rectangle nothing changes", [&] { popupGroup->SetDimsBeneath(true); }, OnFar,
       {"Far:down", "Far:up", "Far:click"}},
      {"dim fading in, not catching presses itself",
       [&] {
         popupGroup->SetDimsBeneath(true);
         // Dimming works apart from blocking: with blocking off the gear is still skipped, and the
         // press lands on the panel.
         popupGroup->SetBlocksRaycasts(false);
       },
       OnGear, panelTap},
      {"dim of an inactive popup", [&] {
         popupGroup->SetDimsBeneath(true);
         popup->SetActive(false);
       },
       OnGear, {"Gear:down", "Gear:up", "Gear:click"}},
      {"dim of a disabled group", [&] {
         popupGroup->SetDimsBeneath(true);
         popupGroup->SetEnabled(false);
       },
       OnGear, {"Gear:down", "Gear:up", "Gear:click"}},
      {"dim, and the panel no longer pressed under dims", [&] {
         popupGroup->SetDimsBeneath(true);
         // The dim still shuts out the gear, and the panel has lost its exemption, so no one gets
         // the press and the log stays empty.
         pressedUnderDims.SetEnabled(false);
       },
       OnGear, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dim starts off in each case, and a case that needs it turns it on; the popup, its group
    // and the panel's marker are revived because earlier cases disable them.
    popupGroup->SetDimsBeneath(false);
    popupGroup->SetBlocksRaycasts(true);
    popupGroup->SetEnabled(true);
    popup->SetActive(true);
    pressedUnderDims.SetEnabled(true);
    c.change();
    events.clear();
    Tap(c.at);
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOnTheSameElement) {
  TouchDown(OnButton);
  TouchMove(OnButton + glm::vec2(5, 0));  // within the drag threshold, still on the button
  TouchUp(OnButton + glm::vec2(5, 0));
  // Pressed on the button and released on the panel: neither gets a click, and the panel gets no
  // "up" either, as it never had the press.
  TouchDown(OnButton);
  TouchUp(BesideButton);
  // No move is fed here; the release far from the press is enough to produce "begin" and "drag"
  // before "up".
  TouchDown(BesideButton);
  TouchUp(OnButton);
  // The finger travelled on the panel: a drag there, no click anywhere.
  EXPECT_THAT(events, ElementsAre("clicked", "Panel:down", "Panel:begin", "Panel:drag", "Panel:up", "Panel:end"));
}

TEST_F(EventSystemTest, ADragThatStartsOnThePanelFollowsTheFinger) {
  TouchDown({100, 100});
  TouchMove({104, 103});  // inside the threshold: no drag yet
  // The offset from the press is (300, 400) with length 500, which gives the direction (0.6, 0.8)
  // checked below. It is measured from the first touch, not from where the threshold was crossed.
  TouchMove({400, 500});
  PointerRecorder& recorder = *panel->GetComponent<PointerRecorder>();
  EXPECT_EQ(recorder.lastDrag.pressPosition, glm::vec2(100, 100));
  EXPECT_EQ(recorder.lastDrag.position, glm::vec2(400, 500));
  const glm::vec2 direction = glm::normalize(recorder.lastDrag.position - recorder.lastDrag.pressPosition);
  EXPECT_NEAR(direction.x, 0.6f, 1e-5f);
  EXPECT_NEAR(direction.y, 0.8f, 1e-5f);
  TouchMove(OnButton);  // dragging over the popup changes nothing: the panel has the pointer
  TouchUp(OnButton);
  // One "drag" for each move beyond the threshold; the release at the same place as the last move
  // adds none. "up" comes before "end".
  EXPECT_THAT(events, ElementsAre("Panel:down", "Panel:begin", "Panel:drag", "Panel:drag", "Panel:up", "Panel:end"));
}

// Drags only, like a scroll view: presses on its buttons still click unless the finger drags.
class DragRecorder final : public engine::ComponentOf<DragRecorder>,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  // The log is borrowed, not owned, so it must outlive the component's use of it.
  explicit DragRecorder(std::vector<std::string>* log) : _log(log) {}
  void OnBeginDrag(const PointerEventData&) override { _log->push_back("begin"); }
  void OnDrag(const PointerEventData&) override { _log->push_back("drag"); }
  void OnEndDrag(const PointerEventData&) override { _log->push_back("end"); }

 private:
  std::vector<std::string>* _log;
};

// The popup handles drags but not presses, so the plain tap still clicks. Once the finger moves 50
// units the popup takes the drag, and the release gives no second "clicked".
TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheClickOfTheButtonUnderIt) {
  popup->AddComponent<DragRecorder>(&events);
  Tap(OnButton);
  TouchDown(OnButton);
  TouchMove(OnButton + glm::vec2(0, 50));
  TouchUp(OnButton + glm::vec2(0, 50));
  EXPECT_THAT(events, ElementsAre("clicked", "begin", "drag", "end"));
}

TEST_F(EventSystemTest, TheMouseWorksWhenNoFingerIsDown) {
  input.FeedMousePosition(OnButton);
  input.FeedMouseButton(0, true);
  Frame();
  input.FeedMouseButton(0, false);
  Frame();
  input.FeedMousePosition(BesideButton);
  input.FeedMouseButton(0, true);
  // Press and release both arrive before the one Frame(), so neither may be lost by looking at the
  // button's final state alone.
  input.FeedMouseButton(0, false);  // a click between two frames
  Frame();
  EXPECT_THAT(events, ElementsAre("clicked", "Panel:down", "Panel:up", "Panel:click"));
}

TEST_F(EventSystemTest, TwoFingersPressTwoElements) {
  TouchDown(BesideButton, 0);
  TouchDown(OnButton, 1);
  // Finger 1 is lifted first in the feed, yet finger 0, which pressed first, is expected first in
  // the log: within a frame the order of the releases fed does not decide.
  input.FeedTouchEnded(1, OnButton);
  input.FeedTouchEnded(0, BesideButton);
  Frame();
  EXPECT_THAT(events, ElementsAre("Panel:down", "Panel:up", "Panel:click", "clicked"));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheRestGoesOn) {
  support::ExpectLog(engine::LogLevel::Error, "Exception in UI pointer handler: no tokens");
  // Subscribed after the fixture's own handler. The exception must not escape Tap(), or the second
  // tap would never run.
  engine::Disposable failing = GetButton().OnClick().Subscribe([] { throw std::runtime_error("no tokens"); });
  Tap(OnButton);
  Tap(BesideButton);
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "no tokens"));
  EXPECT_THAT(events, ElementsAre("clicked", "Panel:down", "Panel:up", "Panel:click"));
}

TEST_F(EventSystemTest, ThePressedObjectMayBeDestroyedBeforeTheRelease) {
  TouchDown(OnButton);
  // Takes the button and label along with the popup while the finger is still down. The frame lets
  // the destruction happen before the release, which must then find no one to click.
  GameObject::Destroy(*popup);
  Frame();
  TouchUp(OnButton);
  TouchDown(BesideButton);
  // No frame in between this time: the pressed object is gone at once, so its "up" and "click" are
  // never logged.
  GameObject::DestroyImmediate(*panel);
  TouchUp(BesideButton);
  EXPECT_THAT(events, ElementsAre("Panel:down"));
}

TEST_F(EventSystemTest, NoUiSystemNoEvents) {
  EXPECT_EQ(&UiSystem::Current(), &ui);
  // Ends the fixture's runtime and with it the current UI system; the screen size must then fall
  // back to the default rather than need a system.
  ResetRuntime();
  EXPECT_FALSE(UiSystem::HasCurrent());
  EXPECT_EQ(UiSystem::CurrentScreenSize(), Canvas::DefaultReferenceResolution);
}

}  // namespace
}  // namespace ui_test
