#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/navigation/screen_presenter.h"
#include "screens/navigation/screen_view.h"
#include "support/runtime_fixture.h"

namespace screens_test {

using engine::GameObject;
using engine::LogLevel;
using Screens::ScreenNavigationSystem;
using Screens::ScreenPresenter;
using Screens::ScreenType;

class FirstPopupView final : public Screens::ScreenView<FirstPopupView> {
 public:
  static constexpr std::string_view ScreenName = "FirstPopupView";
};
class SecondPopupView final : public Screens::ScreenView<SecondPopupView> {
 public:
  static constexpr std::string_view ScreenName = "SecondPopupView";
};
class ThirdPopupView final : public Screens::ScreenView<ThirdPopupView> {
 public:
  static constexpr std::string_view ScreenName = "ThirdPopupView";
};
class FourthPopupView final : public Screens::ScreenView<FourthPopupView> {
 public:
  static constexpr std::string_view ScreenName = "FourthPopupView";
};
// Never registered.
class MissingPopupView final : public Screens::ScreenView<MissingPopupView> {
 public:
  static constexpr std::string_view ScreenName = "MissingPopupView";
};

struct ScreenOptions {
  bool transitions = true;  // a popup body the transitions scale
  bool stacked = true;      // ShouldPutInNavStack
  bool deactivateAfterStart = true;
};

// One screen object as a scene would hold it: canvas group, ScreenPresenter and view, with a popup
// body as a child. Its callbacks write "<view>:show:<int extra data or ->" and "<view>:hide" into the
// fixture's journal, next to the navigation events.
struct TestScreen {
  GameObject* object = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  ScreenPresenter* presenter = nullptr;
  Screens::ProtoScreenView* view = nullptr;
  engine::Transform* popup = nullptr;

  float Alpha() const { return group->Alpha(); }
  bool Active() const { return object->ActiveSelf(); }
  float PopupScale() const { return popup->LocalScale().x; }
};

// A runtime with tweens, a navigation system on a persistent object, and a parent for the screens.
class ScreensFixture : public support::RuntimeFixture {
 protected:
  ScreensFixture() : _tweens(std::make_unique<engine::TweenManager>(GetRuntime())) {
    navigation = &ScreenNavigationSystem::CreatePersistent(GetScheduler());
    canvas = &GameObject::Create("Canvas");
    Subscribe();
  }

  template <class TView>
  TestScreen MakeScreen(ScreenOptions options = {}) {
    TestScreen screen;
    screen.object = &GameObject::Create(std::string(TView::ScreenName), &canvas->GetTransform());
    // Built asleep, as a scene loader does, so the settings are in place when the screen wakes.
    screen.object->SetActive(false);
    screen.group = &screen.object->AddComponent<engine::ui::CanvasGroup>();
    screen.presenter = &screen.object->AddComponent<ScreenPresenter>();
    screen.view = &screen.object->AddComponent<TView>();
    screen.popup = &GameObject::Create("Popup", &screen.object->GetTransform()).GetTransform();
    screen.presenter->SetShouldPutInNavStack(options.stacked);
    screen.presenter->SetIsDeactivateAfterStart(options.deactivateAfterStart);
    if (options.transitions) screen.presenter->SetPopupTransform(screen.popup);
    screen.object->SetActive(true);
    screen.view->Construct(*navigation);
    const std::string name(TView::ScreenName);
    screen.presenter->SetOnShowCallback([this, name](const std::any& extraData) {
      const int* value = std::any_cast<int>(&extraData);
      journal.push_back(name + ":show:" + (value != nullptr ? std::to_string(*value) : std::string("-")));
    });
    screen.presenter->SetOnHideCallback([this, name] { journal.push_back(name + ":hide"); });
    return screen;
  }

  // Frames until `seconds` have passed.
  void Wait(float seconds) { Advance(seconds); }
  void Frame() { StepFrames(1); }

  // Shows a screen and lets its transition end.
  template <class TView>
  void ShowFully(std::any extraData = {}) {
    navigation->Show<TView>(std::move(extraData));
    Wait(0.3f);
  }

  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
  std::vector<std::string> Errors() { return Logs().Texts(LogLevel::Error); }

  ScreenNavigationSystem* navigation = nullptr;
  GameObject* canvas = nullptr;
  std::vector<std::string> journal;

 private:
  void Subscribe() {
    auto record = [this](const char* what) {
      return [this, what](const ScreenType& type) {
        journal.push_back(std::string(what) + ":" + std::string(type.Name()));
      };
    };
    _subscriptions.Add(navigation->ShowingScreen().Subscribe(record("Showing")));
    _subscriptions.Add(navigation->ShowedScreen().Subscribe(record("Showed")));
    _subscriptions.Add(navigation->ClosedScreen().Subscribe(record("Closed")));
    _subscriptions.Add(navigation->OnAllScreensClosed().Subscribe([this] { journal.push_back("AllClosed"); }));
  }

  std::unique_ptr<engine::TweenManager> _tweens;
  engine::CompositeDisposable _subscriptions;
};

}  // namespace screens_test
