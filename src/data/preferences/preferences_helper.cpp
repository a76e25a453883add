/*
 * Serves both switches through one Read and Write pair, each working on a cache slot and a store
 * key. The store is consulted only while the slot is empty.
 */
#include "data/preferences/preferences_helper.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/preferences_store.h"

namespace Helpers {

namespace {
constexpr int On = 1;
constexpr int Off = 0;
}  // namespace

bool PreferencesHelper::IsSoundsOn() { return Read(_isSoundsOn, Sounds); }

void PreferencesHelper::SetIsSoundsOn(bool isOn) { Write(_isSoundsOn, Sounds, isOn); }

bool PreferencesHelper::IsVibrationsOn() { return Read(_isVibrationsOn, Vibrations); }

void PreferencesHelper::SetIsVibrationsOn(bool isOn) { Write(_isVibrationsOn, Vibrations, isOn); }

void PreferencesHelper::SetStore(engine::PreferencesStore* store) {
  _store = store;
  ResetCacheForTests();
}

void PreferencesHelper::ResetCacheForTests() {
  _isSoundsOn.reset();
  _isVibrationsOn.reset();
}

bool PreferencesHelper::Read(std::optional<bool>& cache, std::string_view key) {
  if (!cache.has_value()) {
    const int stored = _store ? _store->GetInt(key, On) : On;
    // Only a stored 1 counts as on, so a 2 reads as off.
    cache = stored == On;
  }
  return *cache;
}

void PreferencesHelper::Write(std::optional<bool>& cache, std::string_view key, bool isOn) {
  // An empty cache never matches, so a first change is written even if the store already holds
  // that value.
  if (cache.has_value() && *cache == isOn) return;
  // Cached before the store check, so the change holds for this run without a store.
  cache = isOn;
  if (!_store) {
    engine::Log::Warning("No preferences store: the setting '" + std::string(key) + "' is kept for this run only");
    return;
  }
  _store->SetInt(key, isOn ? On : Off);
  _store->Save();
}

}  // namespace Helpers
