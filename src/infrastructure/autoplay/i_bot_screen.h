#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace Infrastructure::Autoplay {

// What the bot sees of the game: which objects are shown, where they stand, what their labels and
// counters read and which buttons take a press. Paths name scene objects from the scene's roots
// ("District1/Building0/Area", "UI/Popups/SlotMachinePopup"). Nothing here reaches the game's data: the
// bot knows what a player looking at the screen knows.
class IBotScreen {
 public:
  virtual ~IBotScreen() = default;

  // The town scene's name while a player can play it; empty during start-up and behind the loading screen.
  virtual std::string_view TownName() const = 0;
  // The object exists and is active with all its parents.
  virtual bool IsShown(std::string_view path) const = 0;
  // The text of the object's label or UI text, or of the first one below it; none when it has none.
  virtual std::optional<std::string_view> TextOf(std::string_view path) const = 0;
  // How many of the object's children are shown: tokens stacked on an area, arrows out.
  virtual int ShownChildCount(std::string_view path) const = 0;
  // Where the first shown child of the object stands: the arrow a pool has out, for one.
  virtual std::optional<glm::vec3> ShownChildPosition(std::string_view path) const = 0;
  // Where the object stands in the world.
  virtual std::optional<glm::vec3> PositionOf(std::string_view path) const = 0;
  virtual std::optional<glm::vec3> CharacterPosition() const = 0;
  // A shown button that takes a press (a disabled buy button does not).
  virtual bool CanPress(std::string_view path) const = 0;
};

}  // namespace Infrastructure::Autoplay
