#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "utils/big_number.h"

namespace engine {
class GameObject;
class SceneReader;
}  // namespace engine

namespace Screens::UpgradesPopup {

// One row of the upgrades popup: the level, the cost of the next level and the button that buys it,
// replaced by a "completed" mark at the top level.
class UpgradePanelView final : public engine::ComponentOf<UpgradePanelView> {
 public:
  static constexpr int ButtonThrottleMillis = 200;
  static constexpr float DisabledButtonAlpha = 0.5f;

  // Takes the button's image and connects the button (a click, then 200 ms in which further clicks are
  // ignored).
  void Awake() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate ("effectText" is optional).
  static constexpr auto Fields() {
    return std::tuple{engine::Field("upgradeButton", &UpgradePanelView::_upgradeButton),
                      engine::Field("upgradeCostText", &UpgradePanelView::_upgradeCostText),
                      engine::Field("levelText", &UpgradePanelView::_levelText),
                      engine::Field("completedPanel", &UpgradePanelView::_completedPanel),
                      engine::Field("effectText", &UpgradePanelView::_effectText)};
  }

  // "^Lvl" and the level below the top; "^Max" and the completed mark at it.
  void SetLevel(std::int32_t level, std::int32_t maxLevel);
  void SetCompletedState(bool completed);
  void SetUpgradeCost(const BigNumber& cost);
  // What the next level gives ("20 → 21"), beside the price; nothing without an effect text.
  void SetEffect(std::string effect);
  // A disabled button shows at half alpha with its cost in the inactive colour.
  void SetButtonInteractable(bool interactable);

  engine::Observable<> UpgradeButtonClicked() const { return _upgradeButtonClicked->AsObservable(); }

  engine::ui::Button* UpgradeButton() const { return _upgradeButton; }
  engine::ui::Text* UpgradeCostText() const { return _upgradeCostText; }
  engine::ui::Text* LevelText() const { return _levelText; }
  engine::GameObject* CompletedPanel() const { return _completedPanel; }
  engine::ui::Text* EffectText() const { return _effectText; }
  void SetEffectText(engine::ui::Text* text) { _effectText = text; }
  engine::ui::Image* UpgradeButtonImage() const { return _upgradeButtonImage; }

  // Lets a test or a tool set what a scene file would, before the panel wakes.
  void SetParts(engine::ui::Button* upgradeButton, engine::ui::Text* upgradeCostText, engine::ui::Text* levelText,
                engine::GameObject* completedPanel) {
    _upgradeButton = upgradeButton;
    _upgradeCostText = upgradeCostText;
    _levelText = levelText;
    _completedPanel = completedPanel;
  }

 private:
  engine::ui::Button* _upgradeButton = nullptr;
  engine::ui::Text* _upgradeCostText = nullptr;
  engine::ui::Text* _levelText = nullptr;
  engine::GameObject* _completedPanel = nullptr;
  engine::ui::Text* _effectText = nullptr;
  engine::ui::Image* _upgradeButtonImage = nullptr;
  engine::NotCopied<engine::Subject<>> _upgradeButtonClicked;
};

}  // namespace Screens::UpgradesPopup
