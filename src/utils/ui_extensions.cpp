#include "utils/ui_extensions.h"

#include <memory>
#include <utility>

#include "engine/core/disposable_extensions.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/services/localisation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Utils::Extensions {

namespace {

// A click this close to the end of the window counts as after it: frame times add up in floats.
constexpr double WindowTolerance = 1e-6;

}  // namespace

engine::Disposable SubscribeWithThrottle(engine::ui::Button& button, std::function<void()> action, int throttleMillis) {
  struct Gate {
    bool accepted = false;
    double acceptedAt = 0.0;
  };
  const double window = static_cast<double>(throttleMillis) / 1000.0;
  return button.OnClick().Subscribe([gate = std::make_shared<Gate>(), action = std::move(action), window] {
    const double now = engine::Runtime::Current().GetTime().UnscaledTimeSinceStart();
    if (gate->accepted && now - gate->acceptedAt < window - WindowTolerance) return;
    gate->accepted = true;
    gate->acceptedAt = now;
    if (action) action();
  });
}

void ActionWithThrottle(engine::ui::Button& button, std::function<void()> action, int throttleMillis) {
  engine::AddTo(SubscribeWithThrottle(button, std::move(action), throttleMillis), button);
}

void SetAlpha(engine::ui::Image& image, float alpha) {
  engine::Color color = image.GetColor();
  color.a = alpha;
  image.SetColor(color);
}

glm::vec3 GetSemiTopPosition(engine::ui::RectTransform& rect) {
  const engine::Transform& transform = rect.GetTransform();
  // The height in world units, so the lift is a quarter of the button as drawn whatever the canvas scale.
  const float height = rect.GetRect().Height() * transform.LossyScale().y;
  return transform.Position() + glm::vec3(0.f, height * 0.25f, 0.f);
}

std::string GetTranslation(std::string_view key, std::span<const std::string> parameters) {
  return engine::Localisation::Instance().GetTranslation(key, parameters);
}

}  // namespace Utils::Extensions
