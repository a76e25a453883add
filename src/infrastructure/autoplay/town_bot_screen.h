#pragma once

#include "infrastructure/autoplay/i_bot_screen.h"

namespace Infrastructure::InputScript {
class IScriptTown;
}

namespace Infrastructure::Autoplay {

// The bot's view of the running game's town, read from its scene objects as they are drawn.
class TownBotScreen final : public IBotScreen {
 public:
  // Not owned; must outlive this object.
  explicit TownBotScreen(InputScript::IScriptTown& town) : _town(town) {}

  std::string_view TownName() const override;
  bool IsShown(std::string_view path) const override;
  std::optional<std::string_view> TextOf(std::string_view path) const override;
  int ShownChildCount(std::string_view path) const override;
  std::optional<glm::vec3> ShownChildPosition(std::string_view path) const override;
  std::optional<glm::vec3> PositionOf(std::string_view path) const override;
  std::optional<glm::vec3> CharacterPosition() const override;
  bool CanPress(std::string_view path) const override;

 private:
  InputScript::IScriptTown& _town;
};

}  // namespace Infrastructure::Autoplay
