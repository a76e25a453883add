/*
 * Parses script text line by line into actions. ParseInputScript cuts the text at line ends and
 * passes each piece to ParseInputLine, which drops the comment, splits the words, finds the action
 * in the Actions table, checks the word count and then converts the arguments. A blank line yields
 * neither action nor error and is skipped, while the first error ends the parse. The words are
 * views into the caller's text; only paths and messages are copied out.
 */
#include "infrastructure/input_script/input_script_parser.h"
#include "engine/core/number_chars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Infrastructure::InputScript {

namespace {

constexpr std::size_t MaxWords = 6;  // "drag DX DY for S" and one too many, to say so

struct Words {
  std::array<std::string_view, MaxWords> word;
  std::size_t count = 0;
  bool tooMany = false;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Keeps at most six words as views into the line, which must outlive the result. A seventh sets
// tooMany and ends the split, so the array is not overrun.
Words SplitWords(std::string_view line) {
  Words words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsSpace(line[at])) ++at;
    if (at >= line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    if (words.count == MaxWords) {
      words.tooMany = true;
      break;
    }
    words.word[words.count++] = line.substr(at, end - at);
    at = end;
  }
  return words;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  if (text.empty()) return false;
  // from_chars takes no leading '+'; people write one.
  if (text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [at, error] = engine::FromChars(text.data(), end, value);
  // The whole word must be the number: "1.5s" stops at the s and is refused. The finite check
  // keeps out infinities and NaN.
  return error == std::errc() && at == end && std::isfinite(value);
}

bool ReadSeconds(std::string_view text, double& seconds) {
  // Both ends are allowed: 0 and 86400 pass, -1 does not.
  return ReadNumber(text, seconds) && seconds >= 0.0 && seconds <= MaxActionSeconds;
}

// The text starts at the verb; callers put the action's name in front, as in "wait needs a number
// of seconds from 0 to 86400, not 'x'".
std::string SecondsProblem(std::string_view text) {
  return "needs a number of seconds from 0 to " + std::to_string(static_cast<int>(MaxActionSeconds)) + ", not " +
         Quoted(text);
}

// A path of scene object names: "District1/Building1/Area". No empty name, no leading or trailing '/'.
bool IsScenePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string_view::npos;
}

// The usage serves twice: its text is shown in error messages and its word count is the exact
// count a line must have, so "hold PATH S" demands three words. A kind absent from the table is
// refused as unknown.
struct Grammar {
  InputActionKind kind;
  const char* usage;
};

constexpr std::array<Grammar, 10> Actions{{
    {InputActionKind::Wait, "wait S"},
    {InputActionKind::Drag, "drag DX DY for S"},
    {InputActionKind::WalkTo, "walk-to PATH"},
    {InputActionKind::Tap, "tap PATH"},
    {InputActionKind::Hold, "hold PATH S"},
    {InputActionKind::FocusLost, "focus-lost"},
    {InputActionKind::FocusGained, "focus-gained"},
    {InputActionKind::Pause, "pause"},
    {InputActionKind::Resume, "resume"},
    {InputActionKind::Quit, "quit"},
}};

std::size_t UsageWordCount(const char* usage) { return SplitWords(usage).count; }

}  // namespace

ParsedLine ParseInputLine(std::string_view line, int lineNumber) {
  // A '#' starts a comment even inside a word: "tap UI/Shop#2" is read as "tap UI/Shop".
  const std::size_t comment = line.find('#');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  const Words words = SplitWords(line);
  if (words.count == 0) return {};

  const std::string_view name = words.word[0];
  const Grammar* grammar = nullptr;
  for (const Grammar& candidate : Actions) {
    if (name == ActionName(candidate.kind)) grammar = &candidate;
  }
  auto fail = [](std::string message) { return ParsedLine{.action = std::nullopt, .error = std::move(message)}; };
  if (grammar == nullptr) return fail("unknown action " + Quoted(name));
  // The exact count is what makes the argument indexes below valid, up to argument[3] for a drag
  // with its five words.
  if (words.tooMany || words.count != UsageWordCount(grammar->usage)) {
    return fail(std::string(name) + " is written '" + grammar->usage + "'");
  }

  InputAction action;
  action.kind = grammar->kind;
  action.line = lineNumber;
  const std::string_view* argument = words.word.data() + 1;
  switch (action.kind) {
    case InputActionKind::Wait:
      if (!ReadSeconds(argument[0], action.seconds)) return fail("wait " + SecondsProblem(argument[0]));
      break;
    case InputActionKind::Drag:
      if (!ReadNumber(argument[0], action.offset.x) || !ReadNumber(argument[1], action.offset.y)) {
        return fail("drag needs the finger's offset DX DY in pixels, not " + Quoted(argument[0]) + " " +
                    Quoted(argument[1]));
      }
      if (argument[2] != "for") return fail("drag is written 'drag DX DY for S', not " + Quoted(argument[2]));
      if (!ReadSeconds(argument[3], action.seconds)) return fail("drag " + SecondsProblem(argument[3]));
      break;
    // Hold reads its seconds, then shares the path check below; with both wrong, the message is
    // about the seconds.
    case InputActionKind::Hold:
      if (!ReadSeconds(argument[1], action.seconds)) return fail("hold " + SecondsProblem(argument[1]));
      [[fallthrough]];
    case InputActionKind::WalkTo:
    case InputActionKind::Tap:
      if (!IsScenePath(argument[0])) {
        return fail(std::string(name) + " needs a scene path such as District1/Building1/Area, not " +
                    Quoted(argument[0]));
      }
      action.path = std::string(argument[0]);
      break;
    default:
      break;
  }
  return ParsedLine{.action = std::move(action), .error = std::nullopt};
}

ParsedScript ParseInputScript(std::string_view text) {
  ParsedScript script;
  int lineNumber = 0;
  std::size_t at = 0;
  // The <= lets an empty text or the piece after a last line end count as one more blank line. For
  // "quit\n", at goes 0, 5, 6 and the loop ends.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    ParsedLine parsed = ParseInputLine(text.substr(at, end - at), lineNumber);
    if (parsed.error) {
      // Earlier actions are dropped so that a script with an error is not half played.
      script.actions.clear();
      script.error = ParseError{.line = lineNumber, .message = std::move(*parsed.error)};
      return script;
    }
    if (parsed.action) script.actions.push_back(std::move(*parsed.action));
    at = end + 1;
  }
  return script;
}

}  // namespace Infrastructure::InputScript
