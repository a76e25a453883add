/*
 * Builds the script in memory, starting with a header that carries the seed and adding one line
 * per started action; nothing reaches the disk until WriteTo.
 */
#include "infrastructure/autoplay/session_recorder.h"

#include <cstdio>

#include "infrastructure/autoplay/report_json.h"

namespace Infrastructure::Autoplay {

namespace {

// A day of a bot's actions is some tens of thousands of lines: reserved once rather than regrown.
constexpr std::size_t ExpectedScriptBytes = 1 << 20;
// Where the time comments line up. An action of 12 characters gets 36 spaces; one of 48 or more
// gets a single space, so the comment stays apart from it.
constexpr std::size_t CommentColumn = 48;

}  // namespace

SessionRecorder::SessionRecorder(std::uint64_t seed) {
  _script.reserve(ExpectedScriptBytes);
  const std::string seedText = std::to_string(seed);
  _script += "# Token Town session recorded with --record, seed " + seedText + ".\n";
  _script += "# Replay it on a new game: tokentown --headless --input-script FILE --seed " + seedText + "\n";
  _script += "# Each line's comment is the game time its action started at.\n";
}

void SessionRecorder::ActionStarted(const InputScript::InputAction& action, double start) {
  const std::size_t lineStart = _script.size();
  _script += InputScript::FormatAction(action);
  const std::size_t written = _script.size() - lineStart;
  _script.append(written < CommentColumn ? CommentColumn - written : 1, ' ');
  char time[48];
  std::snprintf(time, sizeof time, "# %.3f s\n", start);
  _script += time;
  ++_actions;
}

// Changes nothing in the recorder, so it may be called midway and again later.
bool SessionRecorder::WriteTo(const std::string& path) const { return WriteTextFile(path, _script); }

}  // namespace Infrastructure::Autoplay
