#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The texts of a reminder come from localisation tables and may hold anything: they are made safe for
// the places they go before they leave the game.

// Plain text for a notification: valid UTF-8 (a broken sequence becomes '?'), control characters as
// spaces, at most maxBytes bytes, never cut inside a character. The bus library refuses a message
// with invalid UTF-8, and a line break would end a notification's title on some desktops.
inline constexpr std::size_t MaxNotificationTextBytes = 512;
std::string PlainNotificationText(std::string_view text, std::size_t maxBytes = MaxNotificationTextBytes);

// A notification body, which desktops may read as simple markup: the plain text with '&', '<' and '>'
// written as entities, so a text shows as it is written.
std::string NotificationBodyText(std::string_view text);

// An argument of a command the session's service manager runs: it expands "$NAME" in command lines, so
// '$' is doubled to stand for itself.
std::string ServiceManagerArgument(std::string_view text);

}  // namespace engine
