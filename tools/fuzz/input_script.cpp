// Feeds arbitrary bytes to the input-script parser. Besides "no crash, no hang, no leak": every action it
// accepts writes back as a line (what a recording holds) that reads as the same action again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "infrastructure/input_script/input_action.h"
#include "infrastructure/input_script/input_script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Infrastructure::InputScript;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedScript script = ParseInputScript(text);
  if (script.error && !script.actions.empty()) std::abort();
  for (const InputAction& action : script.actions) {
    const std::string line = FormatAction(action);
    const ParsedLine again = ParseInputLine(line, action.line);
    if (!again.action || again.error) std::abort();
    if (FormatAction(*again.action) != line) std::abort();
  }
  return 0;
}
