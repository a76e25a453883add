/*
 * Loads one table of texts per language from JSON files and turns keys into finished texts. The
 * constructor settles the language and fills the tables; lookups then try the chosen language,
 * next English, and at last show the key itself. Both GetTranslation overloads reduce their
 * parameters to views and go through Translate, which finds the pattern and lets Format fill in
 * the placeholders.
 */
#include "engine/services/localisation.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Holds a plain pointer and owns nothing; being a local static, it is ready even if used while
// other statics are being set up.
Localisation*& InstalledInstance() {
  static Localisation* installed = nullptr;
  return installed;
}

}  // namespace

Localisation::Localisation() : Localisation(AssetPath("localisation"), SystemLanguage()) {}

// The language may be a full locale, as it is cut to two letters first. English is loaded as a
// second table only beside another language; when English is the language itself, _english stays
// empty.
Localisation::Localisation(std::string directory, std::string language)
    : _directory(std::move(directory)), _language(LanguageFromLocale(language)) {
  if (_language.empty()) _language = std::string(DefaultLanguage);
  if (_language != DefaultLanguage) {
    if (Load(_language, _texts, true)) {
      Load(std::string(DefaultLanguage), _english, false);
      return;
    }
    Log::Info("Localisation: no texts for \"" + _language + "\", using English");
    _language = std::string(DefaultLanguage);
  }
  if (!Load(_language, _texts, false)) Log::Error("Localisation: no English texts; keys are shown instead");
}

// The fallback is built, and its files read, at the first call made while nothing is installed. It
// then lives until the program ends.
Localisation& Localisation::Instance() {
  if (InstalledInstance() != nullptr) return *InstalledInstance();
  static const std::unique_ptr<Localisation> fallback = std::make_unique<Localisation>();
  return *fallback;
}

// The caller keeps ownership and must keep the object alive while it is installed; nullptr brings
// back the fallback.
void Localisation::SetInstance(Localisation* localisation) { InstalledInstance() = localisation; }

// Returns false before touching `into`, so a failed load leaves the table as it was and the
// constructor can reuse it for English. quietIfMissing silences a missing file alone; a malformed
// one is still logged.
bool Localisation::Load(const std::string& language, Table& into, bool quietIfMissing) const {
  const std::string path = _directory + "/" + language + ".json";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (!quietIfMissing) Log::Error("Localisation: cannot read " + path);
    return false;
  }
  const nlohmann::json table = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (table.is_discarded() || !table.is_object()) {
    Log::Error("Localisation: " + path + " is not a JSON object of texts; it is not used");
    return false;
  }
  for (const auto& [key, text] : table.items()) {
    if (!text.is_string()) {
      Log::Warning("Localisation: " + path + ": the value of \"" + key + "\" is not a text; skipped");
      continue;
    }
    into.insert_or_assign(key, text.get<std::string>());
  }
  return true;
}

// The pointer leads into a table and is null when neither has the key. Falling back to English is
// logged once per key, since texts may be asked for again and again.
const std::string* Localisation::Find(std::string_view key) const {
  if (const auto own = _texts.find(key); own != _texts.end()) return &own->second;
  if (const auto english = _english.find(key); english != _english.end()) {
    if (_warnedKeys.insert(std::string(key)).second) {
      Log::Warning("Localisation: \"" + std::string(key) + "\" has no \"" + _language + "\" text; using English");
    }
    return &english->second;
  }
  return nullptr;
}

// Agrees with Find, so a key with just an English text counts as present, but logs nothing.
bool Localisation::HasKey(std::string_view key) const { return _texts.contains(key) || _english.contains(key); }

std::string Localisation::Translate(std::string_view key, std::span<const std::string_view> parameters) const {
  const std::string* text = Find(key);
  if (text == nullptr) {
    if (_warnedKeys.insert(std::string(key)).second) {
      Log::Warning("Localisation: no text for \"" + std::string(key) + "\"");
    }
    return std::string(key);
  }
  return Format(*text, parameters);
}

// The views point into the caller's strings, which outlive the call; more than eight parameters
// move to a vector.
std::string Localisation::GetTranslation(std::string_view key, std::span<const std::string> parameters) const {
  // Few parameters ever: views of them on the stack.
  constexpr std::size_t Inline = 8;
  std::string_view inlineViews[Inline];
  std::vector<std::string_view> manyViews;
  std::span<const std::string_view> views;
  if (parameters.size() <= Inline) {
    for (std::size_t i = 0; i < parameters.size(); ++i) inlineViews[i] = parameters[i];
    views = std::span<const std::string_view>(inlineViews, parameters.size());
  } else {
    manyViews.assign(parameters.begin(), parameters.end());
    views = manyViews;
  }
  return Translate(key, views);
}

std::string Localisation::GetTranslation(std::string_view key,
                                         std::initializer_list<std::string_view> parameters) const {
  return Translate(key, std::span<const std::string_view>(parameters.begin(), parameters.size()));
}

// Doubled braces give one brace, so "{{{0}}}" with "x" becomes "{x}". Inserted parameters are not
// scanned again, so braces in them stay as they are.
std::string Localisation::Format(std::string_view pattern, std::span<const std::string_view> parameters) {
  std::string result;
  result.reserve(pattern.size());
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    if ((c == '{' || c == '}') && at + 1 < pattern.size() && pattern[at + 1] == c) {
      result += c;
      at += 2;
      continue;
    }
    if (c == '{') {
      std::size_t end = at + 1;
      std::size_t index = 0;
      // At most six digits are read, which keeps the index from overflowing; with a seventh, no
      // closing brace follows and the "{" is copied as plain text.
      while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end])) && end - at <= 6) {
        index = index * 10 + static_cast<std::size_t>(pattern[end] - '0');
        ++end;
      }
      if (end > at + 1 && end < pattern.size() && pattern[end] == '}') {
        if (index < parameters.size()) {
          result += parameters[index];
        } else {
          Log::Warning("Localisation: \"" + std::string(pattern) + "\" wants parameter " + std::to_string(index) +
                       " of " + std::to_string(parameters.size()));
          // The placeholder stays visible in the result when its parameter was not given.
          result.append(pattern, at, end + 1 - at);
        }
        at = end + 1;
        continue;
      }
    }
    result += c;
    ++at;
  }
  return result;
}

// "de_DE.UTF-8" and "DE-at" give "de". "C" is too short and "POSIX" has a letter in third place,
// so both give an empty string.
std::string Localisation::LanguageFromLocale(std::string_view locale) {
  if (locale.size() < 2) return {};
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!isLetter(locale[0]) || !isLetter(locale[1])) return {};
  if (locale.size() > 2 && locale[2] != '_' && locale[2] != '-' && locale[2] != '.' && locale[2] != '@') return {};
  std::string language{static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
                       static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
  return language;
}

std::string Localisation::SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first one with a value decides: LC_ALL=C means
    // English even if LANG names another language.
    if (value == nullptr || *value == '\0') continue;
    const std::string language = LanguageFromLocale(value);
    return language.empty() ? std::string(DefaultLanguage) : language;
  }
  return std::string(DefaultLanguage);
}

}  // namespace engine
