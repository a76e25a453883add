#pragma once

#include "engine/core/component.h"
#include "screens/navigation/proto_screen_view.h"
#include "screens/navigation/screen_type.h"

namespace Screens {

// The base a concrete screen view derives from:
//   class SettingsPopupView final : public Screens::ScreenView<SettingsPopupView> {
//    public:
//     static constexpr std::string_view ScreenName = "SettingsPopupView";
//   };
template <class Derived>
class ScreenView : public engine::ComponentOf<Derived, ProtoScreenView> {
 public:
  ScreenType GetScreenType() const override { return ScreenType::Of<Derived>(); }
};

}  // namespace Screens
