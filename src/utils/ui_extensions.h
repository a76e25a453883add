#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>

#include "engine/reactive/disposable.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

// The Utils::Extensions helpers that need the user interface or the localisation service.
namespace Utils::Extensions {

// Runs `action` on a click of the button and ignores further clicks for `throttleMillis` milliseconds
// of real (unscaled) time after each accepted one. The subscription ends when the button's object is
// destroyed.
void ActionWithThrottle(engine::ui::Button& button, std::function<void()> action, int throttleMillis);
// The same, with the subscription handed back to the caller instead of tied to the button.
engine::Disposable SubscribeWithThrottle(engine::ui::Button& button, std::function<void()> action, int throttleMillis);

// The image's colour with another alpha; red, green and blue stay.
void SetAlpha(engine::ui::Image& image, float alpha);

// The element's world position raised by a quarter of its height: the spot just above the middle where
// a pointer arrow hovers over a button.
glm::vec3 GetSemiTopPosition(engine::ui::RectTransform& rect);

// The localised text of `key` with its "{0}", "{1}"... filled in from `parameters`, from the game's
// localisation service.
std::string GetTranslation(std::string_view key, std::span<const std::string> parameters = {});

}  // namespace Utils::Extensions
