/*
 * Builds the replay script in memory, one line at a time, and writes it out whole on request.
 * Headings and actions go through the same append, which keeps the line count equal to the
 * script's real line numbers.
 */
#include "infrastructure/chaos/chaos_recording.h"

#include <cstdio>

#include "infrastructure/autoplay/report_json.h"

namespace Infrastructure::Chaos {

namespace {

constexpr std::size_t CommentColumn = 48;

}  // namespace

ChaosRecording::ChaosRecording(std::uint64_t seed) {
  const std::string seedText = std::to_string(seed);
  AppendLine("# Token Town chaos run, seed " + seedText + ": every life of the game, each ended by a quit.");
  AppendLine("# Replay it: tokentown --headless --chaos --seed " + seedText + " --input-script FILE");
}

void ChaosRecording::AppendLine(const std::string& line) {
  _script += line;
  _script += '\n';
  ++_lines;
}

void ChaosRecording::BeginLife(int life) {
  AppendLine(life == 0 ? "# Life 1: a new game." : "# Life " + std::to_string(life + 1) +
                                                           ": the game started again from its save.");
}

void ChaosRecording::Add(const InputScript::InputAction& action, int life, double gameSeconds) {
  std::string line = InputScript::FormatAction(action);
  // Pads to a common column: a 20-character action gets 28 spaces, one of 48 or more gets a single
  // space.
  line.append(line.size() < CommentColumn ? CommentColumn - line.size() : 1, ' ');
  char comment[64];
  std::snprintf(comment, sizeof comment, "# life %d, %.3f s", life + 1, gameSeconds);
  line += comment;
  AppendLine(line);
  _lastLine = _lines;
  ++_actions;
}

bool ChaosRecording::WriteTo(const std::string& path) const { return Autoplay::WriteTextFile(path, _script); }

}  // namespace Infrastructure::Chaos
