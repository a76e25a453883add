/*
 * Checks what the mobile and the editor input service publish when touches, mouse and wheel reach
 * the input state. A test feeds raw events, Frame steps the runtime once, and the subscriptions
 * append the published values to two lists that the test compares at the end. One fixture template
 * serves both services, so the same kind of input can be seen to give different streams: two
 * fingers pinch on mobile, while the editor service keeps to the wheel and the pointer.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/input/input_state.h"
#include "input/editor_input_service.h"
#include "input/mobile_input_service.h"
#include "input/pinch.h"
#include "support/runtime_fixture.h"

namespace input_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records what an input service publishes, one text per value: "pinch 0.1", "down 10,20", ...
template <class Service>
class InputServiceTest : public support::RuntimeFixture {
 protected:
  // Subscribing adds nothing to the lists by itself; the first entries come with the first frame,
  // which the exact lists in the tests rely on.
  InputServiceTest() {
    service.Initialize();
    Record();
  }
  // The service is stopped first, while the input state, the scheduler and the runtime it works
  // with still stand.
  void TearDown() override {
    service.Dispose();
    subscriptions.Dispose();
    RuntimeFixture::TearDown();
  }

  // Down, held and up share one list, so the tests also check their order within a frame.
  void Record() {
    subscriptions.Add(service.PitchingDelta().Subscribe([this](const float& value) { pinches.push_back(value); }));
    subscriptions.Add(service.MouseDown().Subscribe([this](const glm::vec3& p) { Write("down", p); }));
    subscriptions.Add(service.Mouse().Subscribe([this](const glm::vec3& p) { Write("held", p); }));
    subscriptions.Add(service.MouseUp().Subscribe([this](const glm::vec3& p) { Write("up", p); }));
  }
  void Write(const char* what, glm::vec3 p) {
    pointer.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)) + "," + std::to_string(static_cast<int>(p.z)));
  }
  void Frame() { GetRuntime().Step(FrameSeconds); }

  // The service is built from the input state, so the input state must be declared before it;
  // members are destroyed in reverse order.
  engine::InputState input{GetRuntime()};
  Service service{input, GetScheduler()};
  engine::CompositeDisposable subscriptions;
  std::vector<float> pinches;
  std::vector<std::string> pointer;
};

using MobileInputServiceTest = InputServiceTest<Input::MobileInputService>;
using EditorInputServiceTest = InputServiceTest<Input::EditorInputService>;

// The arguments are position and movement in this frame, first for one finger, then for the other.
// In the first line the fingers are 375 px apart now and were 375 - 75 = 300 before, and those 75
// px give 0.1.
TEST(PinchValueTest, SpreadAndSqueezeInPinchUnits) {
  EXPECT_NEAR(Input::PinchValue({0, 0}, {0, 0}, {375, 0}, {75, 0}), 0.1f, 1e-6f);
  EXPECT_NEAR(Input::PinchValue({-40, 0}, {-40, 0}, {335, 0}, {35, 0}), 0.1f, 1e-6f);  // both fingers moved
  EXPECT_NEAR(Input::PinchValue({0, 0}, {0, 0}, {225, 0}, {-75, 0}), -0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(Input::PinchValue({0, 0}, {30, 30}, {300, 0}, {30, 30}), 0.f);  // moved together
}

TEST_F(MobileInputServiceTest, TwoFingersSpreadingGiveThePinchAndNoPointerStreams) {
  input.FeedTouchBegan(0, {300, 800});
  input.FeedTouchBegan(1, {600, 800});
  Frame();
  input.FeedTouchMoved(1, {675, 800});  // 75 px apart in this frame
  Frame();
  ASSERT_EQ(pinches.size(), 2u);
  EXPECT_FLOAT_EQ(pinches[0], 0.f);
  EXPECT_NEAR(pinches[1], 0.1f, 1e-6f);
  // Both fingers lift before the same step, so no frame sees one finger alone, which would start
  // the pointer streams.
  input.FeedTouchEnded(0, {300, 800});
  input.FeedTouchEnded(1, {675, 800});
  Frame();
  EXPECT_THAT(pointer, IsEmpty());
}

TEST_F(MobileInputServiceTest, WithoutTwoTouchesThePinchIsTheScrollWheelEveryFrame) {
  Frame();
  input.FeedScroll(0.3f);
  Frame();
  input.FeedTouchBegan(0, {100, 100});
  input.FeedScroll(-0.1f);
  Frame();
  EXPECT_THAT(pinches, ElementsAre(0.f, 0.3f, -0.1f));
}

// The first frame publishes both down and held, the frame of the release publishes up without
// held, and the last frame publishes nothing. The touch point keeps its last position after the
// finger is gone.
TEST_F(MobileInputServiceTest, OneFingerGivesDownHeldAndUp) {
  input.FeedTouchBegan(0, {10, 20});
  Frame();
  input.FeedTouchMoved(0, {30, 40});
  Frame();
  input.FeedTouchEnded(0, {50, 60});
  Frame();
  Frame();  // gone
  EXPECT_THAT(pointer, ElementsAre("down 10,20,0", "held 10,20,0", "held 30,40,0", "up 50,60,0"));
  EXPECT_EQ(service.GetTouchScreenPoint(), glm::vec3(50, 60, 0));
}

TEST_F(MobileInputServiceTest, TheMouseAloneIsNoTouch) {
  input.FeedMousePosition({10, 20});
  input.FeedMouseButton(0, true);
  Frame();
  input.FeedMouseButton(0, false);
  Frame();
  EXPECT_THAT(pointer, IsEmpty());
}

// The finger comes down while the service is stopped, so that beginning is missed and the next
// frame after the restart reports held without down. The subscriptions last through the restart.
TEST_F(MobileInputServiceTest, DisposeStopsThePerFrameWorkAndInitializeRestartsIt) {
  service.Dispose();
  input.FeedTouchBegan(0, {10, 20});
  Frame();
  EXPECT_THAT(pinches, IsEmpty());
  EXPECT_THAT(pointer, IsEmpty());
  service.Initialize();
  Frame();
  EXPECT_THAT(pinches, ElementsAre(0.f));
  EXPECT_THAT(pointer, ElementsAre("held 10,20,0"));
}

TEST_F(EditorInputServiceTest, TheMouseDrivesThePointerAndTheWheelThePinch) {
  input.FeedMousePosition({10, 20});
  input.FeedMouseButton(0, true);
  input.FeedScroll(0.2f);
  Frame();
  input.FeedMouseButton(0, false);
  Frame();
  EXPECT_THAT(pointer, ElementsAre("down 10,20,0", "held 10,20,0", "up 10,20,0"));
  EXPECT_THAT(pinches, ElementsAre(0.2f, 0.f));
}

// Moving the second finger changes neither list's values: the pointer stays with the first finger
// at 300,800, and the pinch stays 0 because the wheel is still.
TEST_F(EditorInputServiceTest, TwoFingersStillGiveTheWheelAndThePointer) {
  input.FeedTouchBegan(0, {300, 800});
  input.FeedTouchBegan(1, {600, 800});
  Frame();
  input.FeedTouchMoved(1, {675, 800});
  Frame();
  EXPECT_THAT(pinches, ElementsAre(0.f, 0.f));
  EXPECT_THAT(pointer, ElementsAre("down 300,800,0", "held 300,800,0", "held 300,800,0"));
}

}  // namespace
}  // namespace input_test
