/*
 * Opens and closes screens using a registry of presenters by type, a stack of open screens and a
 * queue of deferred requests. Show finds the presenter, starts its show transition if it has one,
 * stacks it and gives it a close action that leads back to Close. Close plays the hide transition,
 * then takes the screen off the stack; when that empties the stack, the first queued request is
 * shown. Presenters are held as plain pointers, so a destroyed one has to leave through
 * ForgetScreen.
 */
#include "screens/navigation/screen_navigation_system.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "screens/navigation/screen_presenter.h"

namespace Screens {

namespace {

std::string WithName(std::string_view text, ScreenType type) {
  std::string line(text);
  line += type.Name();
  return line;
}

}  // namespace

ScreenNavigationSystem::ScreenNavigationSystem(engine::Scheduler& scheduler) : _scheduler(scheduler) {}

ScreenNavigationSystem::~ScreenNavigationSystem() = default;

ScreenNavigationSystem& ScreenNavigationSystem::CreatePersistent(engine::Scheduler& scheduler) {
  engine::GameObject& holder = engine::GameObject::Create("ScreenNavigationSystem");
  holder.DontDestroyOnLoad();
  return holder.AddComponent<ScreenNavigationSystem>(scheduler);
}

void ScreenNavigationSystem::Show(ScreenType type, std::any extraData, bool setAsLastSibling, bool delayed,
                                  bool isReplaceCurrentScreen) {
  engine::Log::Info(WithName("Try to show screen ", type));
  ScreenPresenter* registered = GetAvailableScreen(type);
  if (!_navigationStack.empty()) {
    // Deferring matters only while a screen is open; with an empty stack a delayed request is
    // shown at once. It is queued before the registry check, so an unregistered type is reported
    // only when its turn comes.
    if (delayed) {
      _nextScreenInfos.push_back(NextScreenInfo{type, std::move(extraData), setAsLastSibling});
      return;
    }
    // Only a stacked screen's transition blocks others. The test comes before the replacing below,
    // so a replace request is refused during a transition too.
    if (_currentAnimatedScreenPresenter != nullptr && _currentAnimatedScreenPresenter->ShouldPutInNavStack()) {
      engine::Log::Error(
          WithName("animation of another screen is still running: ", TypeOf(*_currentAnimatedScreenPresenter)));
      return;
    }
  }
  if (registered == nullptr) {
    engine::Log::Error(WithName("Cannot show screen. No such screen type ", type));
    return;
  }
  // A stacked screen in transition was already refused above, so this catches an unstacked one
  // asked for again while it is still animating.
  if (!_navigationStack.empty() && registered == _currentAnimatedScreenPresenter) {
    engine::Log::Error(WithName("You are trying to show the same screen again. ", type));
    return;
  }

  if (isReplaceCurrentScreen) {
    // Passing true keeps the queue from opening its next screen in the gap. With A open and B
    // queued, replacing A by a stacked C leaves B waiting until C closes.
    ForceCloseCurrentScreen(true);
    // The closing screen's callbacks and the close events may have changed the registry.
    registered = GetAvailableScreen(type);
    if (registered == nullptr) return;
  }

  ScreenPresenter& presenter = *registered;
  presenter.ShowOnPosition(setAsLastSibling);
  _showingScreen.OnNext(type);

  if (presenter.OnShowTransitionAnimation() != nullptr) {
    _currentAnimatedScreenPresenter = &presenter;
    // Only the object: a hidden screen stays transparent and deaf to presses until the fade brings it in.
    presenter.SetScreenActive(true);
    presenter.InvokeOnShowCallback(extraData);
    presenter.PerformShowAnimationWhenReady(_scheduler, _lifetime.Guard([this, type, shown = &presenter] {
      // The screen still counts as animating while subscribers run; the slot is freed only after
      // them.
      _showedScreen.OnNext(type);
      EndAnimationOf(*shown);
    }));
    if (setAsLastSibling) presenter.SetAsLastSibling();
  } else {
    presenter.InvokeOnShowCallback(extraData);
    // With no transition to wait for, the screen counts as fully shown at once, before it joins
    // the stack.
    _showedScreen.OnNext(type);
  }

  AddToNavigationStack(presenter);
}

void ScreenNavigationSystem::AddToNavigationStack(ScreenPresenter& presenter) {
  presenter.AttachNavigation(*this);
  presenter.SetOnClose(_lifetime.Guard([this, closing = &presenter] { Close(*closing); }));
  // Showing the screen already on top renews its close action above but adds no second entry, so
  // one close is enough to remove it.
  if (!_navigationStack.empty() && _navigationStack.back() == &presenter) return;
  if (presenter.ShouldPutInNavStack()) _navigationStack.push_back(&presenter);
}

void ScreenNavigationSystem::Close(ScreenType type) {
  ScreenPresenter* presenter = GetAvailableScreen(type);
  if (presenter == nullptr) {
    engine::Log::Error(WithName("Cannot show screen. No such screen type ", type));
    return;
  }
  Close(*presenter);
}

void ScreenNavigationSystem::Close(ScreenPresenter& presenter) {
  // Closing a stacked screen that is not open is a no-op; an unstacked screen can always be closed.
  if (!IsInStack(presenter) && presenter.ShouldPutInNavStack()) return;

  if (IScreenTransitionAnimation* hide = presenter.OnHideTransitionAnimation()) {
    _currentAnimatedScreenPresenter = &presenter;
    // A show still running would work against the hide, and its end would announce as shown a
    // screen that is on its way out.
    if (IScreenTransitionAnimation* show = presenter.OnShowTransitionAnimation()) show->KillAnim();
    // A show still waiting for ReadyToShow belongs to the showing this close ends.
    presenter.CancelShowWhenReady();
    hide->PerformAnimation(_lifetime.Guard([this, closing = &presenter] {
      // The slot is freed before the removal, because the removal may show the next queued screen
      // right away. If that is this same screen, freeing the slot afterwards would wipe out the
      // mark of its new transition.
      EndAnimationOf(*closing);
      closing->MoveToInitialPosition();
      RemoveFromNavigationStack(*closing, false);
    }));
    return;
  }

  presenter.MoveToInitialPosition();
  RemoveFromNavigationStack(presenter, false);
}

void ScreenNavigationSystem::EndAnimationOf(const ScreenPresenter& presenter) {
  // Another screen's transition may have begun meanwhile (a close during this one's show): that one
  // still runs.
  if (_currentAnimatedScreenPresenter == &presenter) _currentAnimatedScreenPresenter = nullptr;
}

void ScreenNavigationSystem::RemoveFromNavigationStack(ScreenPresenter& presenter, bool isReplaceCurrentScreen) {
  // An unstacked screen stops here, so closing it raises no ClosedScreen event and starts no
  // queued request.
  if (_navigationStack.empty() || !presenter.ShouldPutInNavStack()) return;
  const auto at = std::find(_navigationStack.begin(), _navigationStack.end(), &presenter);
  if (at == _navigationStack.end()) return;
  // Usually the top. A screen closed under another (the machine's popup when the player walks away
  // from it with a popup above it) leaves from where it is: kept, it would count as open while hidden,
  // and the stack would never empty again.
  _navigationStack.erase(at);
  // Sent after the erase, so subscribers see the stack without this screen. They may open another
  // one, which is why the stack is tested for emptiness only afterwards.
  _closedScreen.OnNext(TypeOf(presenter));
  if (!_navigationStack.empty()) return;
  if (_nextScreenInfos.empty()) {
    _onAllScreensClosed.OnNext();
  } else if (!isReplaceCurrentScreen) {
    // Taken off the queue before Show, whose callbacks may change the queue. One request is taken
    // each time the stack empties: with B and C queued, B is shown now and C waits for the next
    // time.
    NextScreenInfo next = std::move(_nextScreenInfos.front());
    _nextScreenInfos.pop_front();
    Show(next.type, std::move(next.extraData), next.setAsLastSibling, false, false);
  }
}

void ScreenNavigationSystem::ForceCloseCurrentScreen(bool isReplaceCurrentScreen) {
  if (_navigationStack.empty()) return;
  ScreenPresenter& presenter = *_navigationStack.back();
  // Either transition may be running. A killed one does not run its end callback, so the removal
  // below is not repeated later.
  if (IScreenTransitionAnimation* hide = presenter.OnHideTransitionAnimation()) hide->KillAnim();
  if (IScreenTransitionAnimation* show = presenter.OnShowTransitionAnimation()) show->KillAnim();
  _currentAnimatedScreenPresenter = nullptr;
  presenter.MoveToInitialPosition();
  RemoveFromNavigationStack(presenter, isReplaceCurrentScreen);
}

void ScreenNavigationSystem::ForceCloseAllScreens() {
  engine::Log::Info("Force close all screens");
  // The count is taken beforehand, so a queued screen opened by the last close is not closed as
  // well: with two open and one queued, two passes close the two and the queued one is shown. Call
  // ForceCloseAllDelayedScreens first to leave nothing open.
  const std::size_t count = _navigationStack.size();
  for (std::size_t i = 0; i < count; ++i) ForceCloseCurrentScreen(false);
}

void ScreenNavigationSystem::ForceCloseAllDelayedScreens() { _nextScreenInfos.clear(); }

void ScreenNavigationSystem::AddScreen(ScreenType type, ScreenPresenter& presenter) {
  presenter.AttachNavigation(*this);
  // A later registration of the same type replaces the earlier one, which is why a view checks
  // that the slot is its own before removing it.
  _availableScreens[type] = &presenter;
}

void ScreenNavigationSystem::RemoveScreen(ScreenType type) { _availableScreens.erase(type); }

// Open screens stay on the stack, but TypeOf no longer finds their type, so their ClosedScreen
// event carries an empty one.
void ScreenNavigationSystem::ClearAvailableScreens() { _availableScreens.clear(); }

// Forgets the open screens without hiding them, raising events or starting queued requests.
void ScreenNavigationSystem::ClearNavigationStack() { _navigationStack.clear(); }

ScreenPresenter* ScreenNavigationSystem::GetAvailableScreen(ScreenType type) const {
  const auto found = _availableScreens.find(type);
  return found != _availableScreens.end() ? found->second : nullptr;
}

ScreenPresenter* ScreenNavigationSystem::GetNavigationPeek() const {
  return _navigationStack.empty() ? nullptr : _navigationStack.back();
}

bool ScreenNavigationSystem::IsAnyNonTransparentScreens() const {
  return std::any_of(_navigationStack.begin(), _navigationStack.end(),
                     [](const ScreenPresenter* presenter) { return !presenter->IsTransparent(); });
}

// Looks at stacked screens only; the transition of an unstacked one shows up in
// CurrentAnimatedScreen instead.
bool ScreenNavigationSystem::CheckAnimationPlaying() const {
  return std::any_of(_navigationStack.begin(), _navigationStack.end(), [](const ScreenPresenter* presenter) {
    const IScreenTransitionAnimation* show = presenter->OnShowTransitionAnimation();
    const IScreenTransitionAnimation* hide = presenter->OnHideTransitionAnimation();
    return (show != nullptr && show->IsPlaying()) || (hide != nullptr && hide->IsPlaying());
  });
}

void ScreenNavigationSystem::ForgetScreen(ScreenPresenter& presenter) {
  std::erase(_navigationStack, &presenter);
  std::erase_if(_availableScreens, [&](const auto& entry) { return entry.second == &presenter; });
  if (_currentAnimatedScreenPresenter == &presenter) _currentAnimatedScreenPresenter = nullptr;
}

ScreenType ScreenNavigationSystem::TypeOf(const ScreenPresenter& presenter) const {
  // The registry is keyed by type, so finding a presenter's type means walking through the
  // entries.
  for (const auto& [type, registered] : _availableScreens) {
    if (registered == &presenter) return type;
  }
  return ScreenType();
}

bool ScreenNavigationSystem::IsInStack(const ScreenPresenter& presenter) const {
  return std::find(_navigationStack.begin(), _navigationStack.end(), &presenter) != _navigationStack.end();
}

}  // namespace Screens
