// Feeds arbitrary bytes to the localisation service as its English table, then asks for texts with
// parameters, as the game's screens do.
#include <cstdint>
#include <string>

#include "engine/services/localisation.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInput(fuzz::Folder() + "/en.json", data, size);
  engine::Localisation localisation(fuzz::Folder(), "en");
  for (const char* key : {"^S", "^Lvl", "^Max", "^On", "^Off", ""}) {
    (void)localisation.GetTranslation(key, {"1", "{0}", "{1}{2}"});
  }
  return 0;
}
