/*
 * Samples the held keys and publishes one direction from them.
 */
#include "engine/backends/window/sdl_keyboard_move.h"

#include <SDL.h>

#include "engine/backends/window/keyboard_move.h"

namespace engine {

void PublishSdlKeyboardMove(InputState& input) {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  // Scancodes name places on the keyboard, so the WASD block keeps its shape on other layouts.
  const glm::vec2 direction = KeyboardMoveVector(
      keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W], keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S],
      keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A], keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]);
  PublishKeyboardMove(input, direction);
}

}  // namespace engine
