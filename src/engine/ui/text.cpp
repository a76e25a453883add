/*
 * Passes a label's new string through SanitizeUtf8 before storing it.
 */
#include "engine/ui/text.h"

#include "engine/ui/utf8.h"

namespace engine::ui {

void Text::SetText(std::string text) { _text = SanitizeUtf8(std::move(text)); }

}  // namespace engine::ui
