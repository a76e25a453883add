#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/lifetime_token.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "screens/navigation/screen_type.h"

namespace engine {
class SceneReader;
}

namespace Screens {

class ScreenNavigationSystem;
class ScreenPresenter;

// Base of every screen view. Derive through ScreenView<Derived> (screen_view.h), which supplies the
// screen type. Once the view is both awake and given its navigation system (Construct), it registers
// its type with the ScreenPresenter on its object; when it is destroyed it takes the registration back.
// A derived view that overrides Awake or OnDestroy calls these first.
class ProtoScreenView : public engine::Component {
 public:
  // Throttle of the close button, as for every button of the game's screens.
  static constexpr int CloseButtonThrottleMillis = 200;

  ~ProtoScreenView() override;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // Scene-file fields of the base: "closeButton" (a reference to the button's object). A concrete
  // view's field reader calls this first.
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("closeButton", &ProtoScreenView::_closeButton)};
  }
  // Reads the table, for a view registered with a reader of its own.
  void ReadFields(const engine::SceneReader& reader);

  // Injection: stores the navigation system and finds the presenter and canvas group on this object.
  void Construct(ScreenNavigationSystem& screenNavigationSystem);
  virtual ScreenType GetScreenType() const = 0;

  // The ScreenPresenter on this object (looked up when Construct has not run yet).
  ScreenPresenter* GetScreenPresenter();
  engine::ui::CanvasGroup* GetCanvasGroup();
  // Registers this view's type with its presenter (again).
  void AddScreenToAvailableScreens();

  // Editor reference; wired when the view wakes (or at once when set later).
  engine::ui::Button* CloseButton() const { return _closeButton; }
  void SetCloseButton(engine::ui::Button* button);
  // Work done before a close-button press closes the screen; set by the screen's presenter.
  void SetOnClickCloseButton(std::function<void()> action) { _onClickCloseButton = std::move(action); }

 protected:
  ProtoScreenView() = default;
  // Copies the editor reference only.
  ProtoScreenView(const ProtoScreenView& other) : engine::Component(other), _closeButton(other._closeButton) {}

 private:
  void WireCloseButton();
  void OnCloseButtonPressed();
  ScreenNavigationSystem* Navigation() const;

  ScreenPresenter* _screenPresenter = nullptr;
  engine::ui::CanvasGroup* _canvasGroup = nullptr;
  engine::ui::Button* _closeButton = nullptr;
  engine::LifetimeRef<ScreenNavigationSystem> _screenNavigationSystem;
  std::function<void()> _onClickCloseButton;

  bool _created = false;
  engine::NotCopied<engine::Disposable> _closeButtonSubscription;
};

}  // namespace Screens
