/*
 * Follows the double-tokens booster through its cycle: a wait, a pickup that hops out beside the
 * character, a use button while the character stands on it, then use or expiry and the next wait.
 * The fixture wires the presenter under test to a real view, data proxy and analytics, with a fake
 * main screen standing in for the panel. Tests move time with RunTo and the character with
 * StandAt, then check the pickup, the panel, the proxy and the logged events. Most checks sit just
 * before and just after a deadline, to pin down when a timer starts as well as how long it runs.
 */
#include "game/boosters/x2_tokens_booster_presenter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/proxies/boosters/x2_tokens_booster_data_proxy.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"
#include "engine/services/analytics_client.h"
#include "engine/tween/tween_manager.h"
#include "game/support/fake_main_screen_presenter.h"
#include "game/boosters/x2_tokens_booster_view.h"
#include "game/character/walking_fixture.h"
#include "services/analytics/analytics_manager.h"

namespace game_test {
namespace {

using Game::Boosters::X2TokensBoosterPresenter;
using Game::Boosters::X2TokensBoosterView;

constexpr float Wait = Data::DataProxy::Boosters::X2TokensBoosterDataProxy::WaitingDuration;  // 180 s
constexpr float OnMap = X2TokensBoosterPresenter::OnMapBoosterTimerDuration;                  // 60 s
constexpr float Hop = X2TokensBoosterView::JumpDuration;                                      // 0.5 s
// The height the pickup is placed at, and the one its hop has to end on.
constexpr float RestingHeight = 0.6f;

// The character on open walkable ground at the origin, the hidden pickup with its trigger box as the
// towns lay it out, the real booster data proxy on the manual clock, a fake main screen, and analytics
// written to the test's data directory. The presenter starts with the test (the town scene's start).
class X2TokensBoosterPresenterTest : public WalkingFixture {
 protected:
  X2TokensBoosterPresenterTest() {
    engine::GameObject& ground = engine::GameObject::Create("NavGround");
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<engine::NavMeshSource>().SetSize({40.f, 1.f, 40.f});
    auto& surface = engine::GameObject::Create("NavMesh").AddComponent<engine::NavMeshSurface>();

    engine::GameObject& pickup = engine::GameObject::Create("X2TokensBooster");
    // Hidden while its parts are added, and left so: showing it is the presenter's job.
    pickup.SetActive(false);
    pickup.GetTransform().SetPosition({5.f, RestingHeight, 5.f});
    auto& volume = pickup.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    // The box reaches 0.8 from the pickup's centre along x and z. A pickup that lands one unit
    // away along an axis therefore touches the character only through the character's own radius.
    volume.SetSize({1.6f, 2.f, 1.6f});
    volume.SetCenter({0.f, 0.4f, 0.f});
    booster = &pickup.AddComponent<X2TokensBoosterView>();

    // The qualified name is needed because this class's own presenter member hides the one in
    // WalkingFixture, which is the character's.
    presenter.emplace(*booster, proxy, *WalkingFixture::presenter, &mainScreen, analytics, GetScheduler(), random,
                      &surface);
    presenter->Initialize();
  }

  void TearDown() override {
    // Comes before the base class takes the world down. A test may have disposed the presenter
    // already, so Dispose has to accept a second call.
    presenter->Dispose();
    WalkingFixture::TearDown();
  }

  // Runs the clock to `seconds` after the town started.
  void RunTo(float seconds) {
    // Targets are absolute, counted from Initialize, and must not go backwards. The frames run by
    // StandAt are not added to elapsed, so after it the clock is slightly ahead of the target;
    // leave room for that in tight checks.
    Advance(seconds - elapsed);
    elapsed = seconds;
  }
  void StandAt(glm::vec3 position) {
    view->SetPosition(position);
    StepFrames(2);  // the character settles, then the trigger hears it
  }

  // The analytics events of that name, each as its parameter list.
  std::vector<std::string> Events(const std::string& name) const {
    // Reads the whole log again on each call; a file that does not exist yet gives an empty list.
    // A matching line must contain "params":, or substr throws.
    std::vector<std::string> found;
    std::ifstream in(DataDir() + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"name\":\"" + name + "\"") == std::string::npos) continue;
      found.push_back(line.substr(line.find("\"params\":")));
    }
    return found;
  }
  // Ends with the brace that closes the log line, because Events returns everything from "params":
  // to the end of the line.
  static constexpr const char* X2TokensParameters = "\"params\":[[\"booster_type\",\"x2_tokens\"]]}";

  float GroundDistanceToCharacter() const {
    const glm::vec3 a = booster->Position(), b = Position();
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }

  // Order matters here: the analytics manager is built from the client above it, and the presenter
  // comes after the objects it uses, so it is destroyed before them.
  engine::TweenManager tweens{GetRuntime()};
  Data::DataProxy::Boosters::X2TokensBoosterDataProxy proxy{GetScheduler()};
  FakeMainScreenPresenter mainScreen;
  engine::AnalyticsClient analyticsClient{DataDir()};
  Analytics::AnalyticsManager analytics{analyticsClient};
  // A fixed seed makes what the presenter draws from it the same in every run.
  engine::Random random{7};
  X2TokensBoosterView* booster = nullptr;
  std::optional<X2TokensBoosterPresenter> presenter;
  float elapsed = 0.f;
};

TEST_F(X2TokensBoosterPresenterTest, ThreeMinutesInThePickupPopsOutAtTheCharacterAndHopsOneUnitAside) {
  RunTo(Wait - 0.1f);
  EXPECT_FALSE(booster->IsActive());
  EXPECT_TRUE(Events("booster_spawned").empty());

  // A tenth of the way into the 0.5 s hop: already off the ground, still close to the character.
  RunTo(Wait + 0.05f);
  ASSERT_TRUE(booster->IsActive());
  EXPECT_TRUE(presenter->IsJumping());
  EXPECT_LT(GroundDistanceToCharacter(), 0.5f) << "it starts at the character";
  EXPECT_GT(booster->Position().y, RestingHeight) << "in the air";
  ASSERT_EQ(Events("booster_spawned"), std::vector<std::string>{X2TokensParameters});
  EXPECT_FALSE(mainScreen.usingPanelVisible) << "no use button while it hops, though the character is on it";

  RunTo(Wait + Hop + 0.05f);
  EXPECT_FALSE(presenter->IsJumping());
  EXPECT_NEAR(GroundDistanceToCharacter(), 1.f, 0.01f);
  EXPECT_FLOAT_EQ(booster->Position().y, RestingHeight);
  EXPECT_TRUE(mainScreen.usingPanelVisible) << "landed beside the character, who stands on it";
  EXPECT_EQ(mainScreen.usingPanelShows, 1);
}

TEST_F(X2TokensBoosterPresenterTest, TheUseButtonShowsOnlyWhileTheCharacterStandsOnTheLandedPickup) {
  RunTo(Wait + 0.1f);
  // The pickup lands one unit from the origin, so at x = 6 the character is well outside its box.
  StandAt({6.f, 0.f, 0.f});  // off the pickup mid-hop: the pending offer is dropped
  EXPECT_FALSE(mainScreen.usingPanelVisible);
  RunTo(Wait + Hop + 0.2f);
  EXPECT_EQ(mainScreen.usingPanelShows, 0) << "landing shows nothing to a character who has left";

  const glm::vec3 pickup = booster->Position();
  StandAt({pickup.x, 0.f, pickup.z});
  EXPECT_TRUE(mainScreen.usingPanelVisible);
  StandAt({pickup.x + 3.f, 0.f, pickup.z});
  EXPECT_FALSE(mainScreen.usingPanelVisible);
  // Off centre by 0.3, still inside the box's half width of 0.8.
  StandAt({pickup.x, 0.f, pickup.z + 0.3f});
  EXPECT_TRUE(mainScreen.usingPanelVisible);
  // One for each time the character stepped on; the landing added none.
  EXPECT_EQ(mainScreen.usingPanelShows, 2);
}

TEST_F(X2TokensBoosterPresenterTest, OnlyThePlayerCharacterIsOfferedThePickup) {
  RunTo(Wait + Hop + 0.1f);
  StandAt({-6.f, 0.f, 0.f});
  ASSERT_FALSE(mainScreen.usingPanelVisible);

  engine::GameObject& helper = engine::GameObject::Create("MiniHelper");
  // Activated only once sized and placed, so it first appears right on the pickup, with a
  // controller the trigger can notice.
  helper.SetActive(false);
  engine::CharacterControllerSettings settings;
  settings.radius = 0.3f;
  settings.height = 1.f;
  settings.center = {0.f, 0.5f, 0.f};
  helper.AddComponent<engine::CharacterControllerComponent>().SetSettings(settings);
  helper.GetTransform().SetPosition({booster->Position().x, 0.f, booster->Position().z});
  helper.SetActive(true);
  StepFrames(3);
  // Moving it away covers the leaving side too, which must not change the panel either.
  helper.GetTransform().SetPosition({10.f, 0.f, 10.f});
  StepFrames(3);

  EXPECT_EQ(mainScreen.usingPanelShows, 1) << "only the character's own first offer, before it walked off";
  EXPECT_FALSE(mainScreen.usingPanelVisible);
}

TEST_F(X2TokensBoosterPresenterTest, AnUnusedPickupGoesAfterAMinuteAndTheNextComesThreeMinutesLater) {
  // The character has not moved since the landing, so the panel is still up and the expiry itself
  // has to hide it.
  RunTo(Wait + OnMap - 0.1f);
  EXPECT_TRUE(booster->IsActive());
  EXPECT_TRUE(mainScreen.usingPanelVisible);

  RunTo(Wait + OnMap + 0.1f);
  EXPECT_FALSE(booster->IsActive());
  EXPECT_FALSE(mainScreen.usingPanelVisible);
  // The screen keeps the last action; run late, it gives nothing.
  ASSERT_TRUE(mainScreen.useAction);
  mainScreen.useAction();
  EXPECT_FALSE(proxy.IsActive().Value());
  EXPECT_TRUE(Events("booster_activated").empty());

  // The second pickup is due at 180 + 60 + 180 = 420 s. The 0.1 s margins are shorter than the
  // hop, so this also shows that the minute on the map counts from the spawn, not from the
  // landing.
  RunTo(2 * Wait + OnMap - 0.1f);
  EXPECT_EQ(Events("booster_spawned").size(), 1u);
  RunTo(2 * Wait + OnMap + 0.1f);
  EXPECT_EQ(Events("booster_spawned").size(), 2u);
  EXPECT_TRUE(booster->IsActive());
}

TEST_F(X2TokensBoosterPresenterTest, UsingItStartsAMinuteOfDoubleTokensAndTheNextPickupComesThreeMinutesAfterItEnds) {
  const float used = Wait + Hop + 0.1f;
  RunTo(used);
  ASSERT_TRUE(mainScreen.PressUseButton());
  EXPECT_FALSE(booster->IsActive()) << "taken off the map";
  EXPECT_TRUE(proxy.IsActive().Value());
  EXPECT_FLOAT_EQ(proxy.RemainingTime().Value(), 60.f);
  EXPECT_EQ(Events("booster_activated"), std::vector<std::string>{X2TokensParameters});

  RunTo(used + 1.05f);
  // After 1.05 s the value is exactly 59, not 58.95: the remaining time drops in whole seconds.
  EXPECT_FLOAT_EQ(proxy.RemainingTime().Value(), 59.f);
  RunTo(used + 59.9f);
  EXPECT_TRUE(proxy.IsActive().Value()) << "double tokens for the whole minute";
  RunTo(used + 60.1f);
  EXPECT_FALSE(proxy.IsActive().Value());

  // Used at 180.6 s, the booster ends at 240.6 s and the next pickup is due at 420.6 s. The check
  // at 420.5 s would catch a wait counted from the end of the pickup's minute on the map, which
  // would be over at 420 s.
  RunTo(used + 60.f + Wait - 0.1f);
  EXPECT_EQ(Events("booster_spawned").size(), 1u);
  EXPECT_FALSE(booster->IsActive());
  RunTo(used + 60.f + Wait + 0.1f);
  EXPECT_EQ(Events("booster_spawned").size(), 2u);
  EXPECT_TRUE(booster->IsActive());
}

TEST_F(X2TokensBoosterPresenterTest, AnEndedTownStopsItsPickupMidHopAndSpawnsNoMore) {
  RunTo(Wait + 0.1f);
  ASSERT_TRUE(presenter->IsJumping());
  const glm::vec3 stopped = booster->Position();
  presenter->Dispose();
  // The wait belongs to the whole game: another town's presenter would start it over.
  proxy.RestartWaitingTimer();
  // The wait restarted at 180.1 s is over at 360.1 s, so by 361 s a presenter that still listened
  // would have spawned a second pickup.
  RunTo(2 * Wait + 1.f);
  EXPECT_EQ(booster->Position(), stopped) << "the hop is stopped, its callback never runs";
  EXPECT_EQ(Events("booster_spawned").size(), 1u);
  // The character stayed at the origin, within reach of the landing, so a hop that finished would
  // have shown the panel.
  EXPECT_EQ(mainScreen.usingPanelShows, 0);
}

}  // namespace
}  // namespace game_test
