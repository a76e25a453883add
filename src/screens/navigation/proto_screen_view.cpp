/*
 * Ties a screen's view to the navigation system: it registers the presenter on its own object
 * under the view's screen type, and turns presses of the close button into calls of the
 * presenter's close action. Awake and Construct may come in either order; the second of them does
 * the registering, since each checks what the other has set. OnDestroy undoes the subscription and
 * the registration.
 */
#include "screens/navigation/proto_screen_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/navigation/screen_presenter.h"
#include "utils/ui_extensions.h"

namespace Screens {

ProtoScreenView::~ProtoScreenView() = default;

void ProtoScreenView::Awake() {
  // From here on Construct and SetCloseButton act at once instead of leaving their work to Awake.
  _created = true;
  WireCloseButton();
  if (Navigation() != nullptr) AddScreenToAvailableScreens();
}

void ProtoScreenView::OnDestroy() {
  _closeButtonSubscription->Dispose();
  // The navigation system may be gone before the view, in which case there is no registration to
  // take back.
  if (ScreenNavigationSystem* navigation = Navigation(); navigation != nullptr && _screenPresenter != nullptr) {
    // Only our own registration: a screen of the same type in a newer scene may have taken the slot.
    if (navigation->GetAvailableScreen(GetScreenType()) == _screenPresenter) navigation->RemoveScreen(GetScreenType());
  }
  _screenNavigationSystem = {};
  _screenPresenter = nullptr;
  _canvasGroup = nullptr;
}

void ProtoScreenView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void ProtoScreenView::ReadFields(const engine::SceneReader& reader) { engine::ReadFields(reader, *this); }

void ProtoScreenView::Construct(ScreenNavigationSystem& screenNavigationSystem) {
  _screenNavigationSystem = screenNavigationSystem.Ref();
  _screenPresenter = GetGameObject().GetComponent<ScreenPresenter>();
  _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
  if (_created) AddScreenToAvailableScreens();
}

ScreenPresenter* ProtoScreenView::GetScreenPresenter() {
  // A failed lookup is not remembered, so a presenter added to the object later is found by the
  // next call.
  if (_screenPresenter == nullptr) _screenPresenter = GetGameObject().GetComponent<ScreenPresenter>();
  return _screenPresenter;
}

engine::ui::CanvasGroup* ProtoScreenView::GetCanvasGroup() {
  if (_canvasGroup == nullptr) _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
  return _canvasGroup;
}

void ProtoScreenView::AddScreenToAvailableScreens() {
  ScreenNavigationSystem* navigation = Navigation();
  ScreenPresenter* presenter = GetScreenPresenter();
  if (navigation == nullptr || presenter == nullptr) return;
  navigation->AddScreen(GetScreenType(), *presenter);
}

void ProtoScreenView::SetCloseButton(engine::ui::Button* button) {
  _closeButton = button;
  if (_created) WireCloseButton();
}

void ProtoScreenView::WireCloseButton() {
  // Dropping the old subscription first keeps a replaced button from still closing the screen, and
  // lets a null button simply unwire it.
  _closeButtonSubscription->Dispose();
  if (_closeButton == nullptr) return;
  *_closeButtonSubscription = Utils::Extensions::SubscribeWithThrottle(
      *_closeButton, [this] { OnCloseButtonPressed(); }, CloseButtonThrottleMillis);
}

void ProtoScreenView::OnCloseButtonPressed() {
  if (_onClickCloseButton) {
    // Runs a copy, because the action may set a new one through SetOnClickCloseButton and so
    // destroy the function while it executes.
    std::function<void()> action = _onClickCloseButton;
    action();
  }
  if (ScreenPresenter* presenter = GetScreenPresenter(); presenter != nullptr && presenter->OnClose()) {
    std::function<void()> close = presenter->OnClose();
    close();
  }
}

ScreenNavigationSystem* ProtoScreenView::Navigation() const {
  return _screenNavigationSystem.Get();
}

}  // namespace Screens
