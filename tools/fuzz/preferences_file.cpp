// Feeds arbitrary bytes to the preferences store as its file. Besides "no crash, no hang, no leak":
// whatever it kept must save and read back to the same values.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/preferences_store.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::Folder() + "/preferences.json";
  std::filesystem::remove(path + ".unreadable");
  fuzz::WriteInput(path, data, size);
  engine::PreferencesStore store(path);
  const int sounds = store.GetInt("Sounds", 7);
  const std::string text = store.GetString("Name");
  if (!store.Save()) std::abort();
  engine::PreferencesStore again(path);
  if (again.GetInt("Sounds", 7) != sounds || again.GetString("Name") != text) std::abort();
  return 0;
}
