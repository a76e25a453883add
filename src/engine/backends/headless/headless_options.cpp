#include "engine/backends/headless/headless_options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

// "--name value" or "--name=value": the value (advancing `index` past it), or none when `arg` is not
// this option.
std::optional<std::string_view> OptionValue(std::string_view name, int argc, const char* const* argv, int& index,
                                            bool& missing) {
  const std::string_view arg = argv[index];
  if (arg == name) {
    if (index + 1 >= argc) {
      missing = true;
      return std::string_view();
    }
    return std::string_view(argv[++index]);
  }
  if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    return arg.substr(name.size() + 1);
  }
  return std::nullopt;
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end;
}

}  // namespace

std::optional<HeadlessOptions> HeadlessOptions::Parse(int argc, const char* const* argv, std::string* error) {
  HeadlessOptions options;
  auto fail = [error](std::string why) -> std::optional<HeadlessOptions> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--realtime") {
      options.realtime = true;
      continue;
    }
    bool missing = false;
    if (auto value = OptionValue("--frames", argc, argv, i, missing)) {
      if (missing) return fail("--frames needs a number of frames");
      if (!ParseNumber(*value, options.frames) || options.frames < 0) {
        return fail("--frames takes a whole number of frames, 0 or more, not '" + std::string(*value) + "'");
      }
    } else if (auto seconds = OptionValue("--seconds", argc, argv, i, missing)) {
      if (missing) return fail("--seconds needs a number of seconds");
      if (!ParseNumber(*seconds, options.seconds) || !std::isfinite(options.seconds) || options.seconds < 0.0) {
        return fail("--seconds takes a number of seconds, 0 or more, not '" + std::string(*seconds) + "'");
      }
    } else if (auto script = OptionValue("--input-script", argc, argv, i, missing)) {
      if (missing || script->empty()) return fail("--input-script needs a script file");
      options.inputScript = std::string(*script);
    } else if (auto step = OptionValue("--frame-seconds", argc, argv, i, missing)) {
      if (missing) return fail("--frame-seconds needs the length of a frame in seconds");
      if (!ParseNumber(*step, options.frameSeconds) || !std::isfinite(options.frameSeconds) ||
          options.frameSeconds <= 0.f || options.frameSeconds > 1.f) {
        return fail("--frame-seconds takes a frame length above 0 and at most 1 second, not '" + std::string(*step) +
                    "'");
      }
    } else if (auto seed = OptionValue("--seed", argc, argv, i, missing)) {
      std::uint64_t parsed = 0;
      if (missing) return fail("--seed needs a number");
      if (!ParseNumber(*seed, parsed)) return fail("--seed takes a whole number, 0 or more, not '" + std::string(*seed) + "'");
      options.seed = parsed;
    }
  }
  return options;
}

}  // namespace engine
