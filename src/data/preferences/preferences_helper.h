#pragma once

#include <optional>
#include <string_view>

namespace engine {
class PreferencesStore;
}

namespace Helpers {

// The two player switches, sounds and vibrations, kept in the preferences store rather than the save so
// they survive a lost or reset game. Each is read from the store once per run and cached; a change is
// written to the store and saved to disk at once, and setting the cached value again touches nothing.
// Stored as Int32: 1 = on, anything else = off; absent = on.
//
// Static like the rest of the game's helpers, so the composition root hands it the store with SetStore().
// Without a store the switches read as on and changes live only in the cache (with a warning).
class PreferencesHelper {
 public:
  static constexpr std::string_view Sounds = "Sounds";
  static constexpr std::string_view Vibrations = "Vibrations";

  static bool IsSoundsOn();
  static void SetIsSoundsOn(bool isOn);
  static bool IsVibrationsOn();
  static void SetIsVibrationsOn(bool isOn);

  // Not owned; the caller keeps the store alive while it is set. Clears the cache, since the values
  // cached so far came from the previous store.
  static void SetStore(engine::PreferencesStore* store);

  // Forgets the cached switches so the next read goes to the store again.
  static void ResetCacheForTests();

 private:
  static bool Read(std::optional<bool>& cache, std::string_view key);
  static void Write(std::optional<bool>& cache, std::string_view key, bool isOn);

  static inline engine::PreferencesStore* _store = nullptr;
  static inline std::optional<bool> _isSoundsOn;
  static inline std::optional<bool> _isVibrationsOn;
};

}  // namespace Helpers
