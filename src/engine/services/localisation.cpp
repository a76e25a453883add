/*
 * Loads JSON tables of texts for one language, keeps English behind it, and fills numbered
 * placeholders in the texts. Construction reduces the wanted locale to a tag, finds the closest
 * table on disk and loads it. Lookups then go through Find, which tries the chosen table before
 * the English one, and Translate formats the result. The shared default instance is built on first
 * use, so a language must be requested before that to affect it.
 */
#include "engine/services/localisation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include "engine/core/assets_path.h"
#include "engine/core/log.h"

#if defined(__EMSCRIPTEN__)
// The browser's languages, most wanted first, as "fr-FR,fr,en" written into `buffer` (cut to its size).
// Nothing outside a browser (the unit tests under Node).
EM_JS(void, tt_browser_languages, (char* buffer, int size), {
  var languages = [];
  if (typeof navigator !== "undefined") {
    languages = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
  }
  stringToUTF8(Array.prototype.join.call(languages, ","), buffer, size);
});
#endif

namespace engine {

namespace {

Localisation*& InstalledInstance() {
  static Localisation* installed = nullptr;
  return installed;
}

std::string& RequestedLanguage() {
  static std::string requested;
  return requested;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The language the default instance starts in: the one asked for, else the first of the system's that
// has a table, else English.
std::string DefaultInstanceLanguage(const std::string& directory) {
  if (!RequestedLanguage().empty()) return RequestedLanguage();
  // The tag is returned, not the table's name, as the constructor resolves it through TableFor
  // again: "fr-FR" is accepted when only fr.json exists, and becomes "fr" there.
  for (const std::string& language : Localisation::SystemLanguages()) {
    if (!Localisation::TableFor(directory, language).empty()) return language;
  }
  return std::string(Localisation::DefaultLanguage);
}

}  // namespace

Localisation::Localisation() : Localisation(AssetPath("localisation"), DefaultInstanceLanguage(AssetPath("localisation"))) {}

Localisation::Localisation(std::string directory, std::string language) : _directory(std::move(directory)) {
  const std::string asked = LanguageTag(language);
  // A locale that yields no tag means English at once. A tag without a table leaves _language
  // empty, which leads to the English fallback below.
  _language = asked.empty() ? std::string(DefaultLanguage) : TableFor(_directory, asked);
  if (_language != DefaultLanguage) {
    if (!_language.empty() && Load(_language, _texts, true)) {
      // The result is ignored: the chosen language's texts are enough to go on with, and only the
      // fallback is lost.
      Load(std::string(DefaultLanguage), _english, false);
      return;
    }
    Log::Info("Localisation: no texts for \"" + asked + "\", using English");
    _language = std::string(DefaultLanguage);
  }
  // A failed Load returns before it inserts anything, so _texts is still empty here. English
  // becomes the main table and _english stays empty.
  if (!Load(_language, _texts, false)) Log::Error("Localisation: no English texts; keys are shown instead");
}

Localisation& Localisation::Instance() {
  if (InstalledInstance() != nullptr) return *InstalledInstance();
  // Made once, by the first call that finds nothing installed. Clearing an installed instance
  // later brings this same object back.
  static const std::unique_ptr<Localisation> fallback = [] {
    auto made = std::make_unique<Localisation>();
    Log::Info("Language: " + made->Language());
    return made;
  }();
  return *fallback;
}

void Localisation::RequestLanguage(std::string language) { RequestedLanguage() = std::move(language); }

// Only the pointer is kept, so the caller owns the object and must pass nullptr or another
// instance before destroying it.
void Localisation::SetInstance(Localisation* localisation) { InstalledInstance() = localisation; }

bool Localisation::Load(const std::string& language, Table& into, bool quietIfMissing) const {
  const std::string path = _directory + "/" + language + ".json";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (!quietIfMissing) Log::Error("Localisation: cannot read " + path);
    return false;
  }
  // With exceptions off, a syntax error comes back as a discarded value, which the next check
  // turns into a failure.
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

// The result points into one of the tables and is valid only as long as that entry; nullptr means
// that neither table has the key.
const std::string* Localisation::Find(std::string_view key) const {
  if (const auto own = _texts.find(key); own != _texts.end()) return &own->second;
  if (const auto english = _english.find(key); english != _english.end()) {
    // insert reports true only for a new key, so a text looked up every frame is logged once.
    if (_warnedKeys.insert(std::string(key)).second) {
      Log::Warning("Localisation: \"" + std::string(key) + "\" has no \"" + _language + "\" text; using English");
    }
    return &english->second;
  }
  return nullptr;
}

bool Localisation::HasKey(std::string_view key) const { return _texts.contains(key) || _english.contains(key); }

// Runs the texts of both tables together without separators. An English text is included even
// where the chosen language has its own.
std::string Localisation::AllTexts() const {
  std::string all;
  for (const Table* table : {&_texts, &_english}) {
    for (const auto& entry : *table) all += entry.second;
  }
  return all;
}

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

std::string Localisation::GetTranslation(std::string_view key, std::span<const std::string> parameters) const {
  // Few parameters ever: views of them on the stack.
  constexpr std::size_t Inline = 8;
  // The views borrow the caller's strings, which is enough because Translate copies their
  // characters into its result before returning.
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

std::string Localisation::Format(std::string_view pattern, std::span<const std::string_view> parameters) {
  std::string result;
  result.reserve(pattern.size());
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    // Doubled braces are tested before placeholders, so "{{0}}" gives the literal text "{0}" and
    // not a parameter.
    if ((c == '{' || c == '}') && at + 1 < pattern.size() && pattern[at + 1] == c) {
      result += c;
      at += 2;
      continue;
    }
    if (c == '{') {
      std::size_t end = at + 1;
      std::size_t index = 0;
      // At most six digits are read, so index cannot overflow. A seventh digit stands where the
      // closing brace is expected, and the text is then copied as it is.
      while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end])) && end - at <= 6) {
        index = index * 10 + static_cast<std::size_t>(pattern[end] - '0');
        ++end;
      }
      // At least one digit is required, so "{}" and "{name}" stay literal.
      if (end > at + 1 && end < pattern.size() && pattern[end] == '}') {
        if (index < parameters.size()) {
          result += parameters[index];
        } else {
          Log::Warning("Localisation: \"" + std::string(pattern) + "\" wants parameter " + std::to_string(index) +
                       " of " + std::to_string(parameters.size()));
          // A placeholder without a parameter stays visible: "{2}" with two parameters is copied
          // unchanged.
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

std::string Localisation::LanguageFromLocale(std::string_view locale) {
  if (locale.size() < 2) return {};
  if (!IsLetter(locale[0]) || !IsLetter(locale[1])) return {};
  // The third character must end the language part: "fr", "fr_FR" and "fr.UTF-8" pass, while "fra"
  // and "POSIX" give an empty result.
  if (locale.size() > 2 && locale[2] != '_' && locale[2] != '-' && locale[2] != '.' && locale[2] != '@') return {};
  std::string language{static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
                       static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
  return language;
}

std::string Localisation::LanguageTag(std::string_view locale) {
  std::string tag = LanguageFromLocale(locale);
  if (tag.empty()) return tag;
  // Subtags after the two letters, up to the encoding or modifier: "_BR", "-Hans", "-Hans-CN".
  std::size_t at = 2;
  // For "zh_hans_cn.UTF-8" this appends "-Hans", then "-CN", and stops at the dot, giving
  // "zh-Hans-CN".
  while (at < locale.size() && (locale[at] == '_' || locale[at] == '-')) {
    std::size_t end = at + 1;
    while (end < locale.size() && IsLetter(locale[end])) ++end;
    const std::size_t length = end - at - 1;
    // Two letters are taken as a region and four as a script; anything else ends the tag. "es-419"
    // has no letters after the dash, so it becomes "es".
    if (length != 2 && length != 4) break;
    tag += '-';
    for (std::size_t i = at + 1; i < end; ++i) {
      const auto c = static_cast<unsigned char>(locale[i]);
      const bool upper = length == 2 || i == at + 1;
      tag += static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    at = end;
  }
  return tag;
}

std::string Localisation::TableFor(const std::string& directory, std::string_view locale) {
  const std::string tag = LanguageTag(locale);
  if (tag.empty()) return {};
  std::error_code error;
  const auto has = [&](const std::string& name) {
    // The error_code overload does not throw on a file system error; the name then counts as not
    // found.
    return std::filesystem::is_regular_file(directory + "/" + name + ".json", error);
  };
  // "zh-Hans-CN": "zh-Hans-CN", then "zh-Hans", then "zh".
  for (std::string candidate = tag;;) {
    if (has(candidate)) return candidate;
    const std::size_t dash = candidate.rfind('-');
    if (dash == std::string::npos) break;
    candidate.resize(dash);
  }
  // A language the game has for one region or script only plays in that one.
  std::vector<std::string> variants;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    // Three characters of prefix and five of ".json" make eight, so a longer name has something
    // after the dash: "pt-BR.json" gives "pt-BR".
    if (name.size() > 8 && name.compare(0, 3, tag.substr(0, 2) + "-") == 0 && name.ends_with(".json")) {
      variants.push_back(name.substr(0, name.size() - 5));
    }
  }
  if (variants.empty()) return {};
  // Directory order is unspecified, so the smallest name is taken to make the choice repeatable:
  // "pt-PT" with only "pt-AO" and "pt-BR" on disk gets "pt-AO".
  return *std::min_element(variants.begin(), variants.end());
}

std::vector<std::string> Localisation::SystemLanguages() {
#if defined(__EMSCRIPTEN__)
  std::vector<std::string> languages;
  char list[512] = {};
  tt_browser_languages(list, static_cast<int>(sizeof list));
  const std::string_view all(list);
  for (std::size_t at = 0; at <= all.size();) {
    // After the last comma find returns npos, which min turns into the end of the list; at then
    // passes all.size() and the loop stops. "fr-FR,fr" gives the pieces 0 to 5 and 6 to 8.
    const std::size_t comma = std::min(all.find(',', at), all.size());
    if (const std::string tag = LanguageTag(all.substr(at, comma - at)); !tag.empty()) languages.push_back(tag);
    at = comma + 1;
  }
  if (languages.empty()) languages.push_back(SystemLanguage());
  return languages;
#else
  return {SystemLanguage()};
#endif
}

std::string Localisation::SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string language = LanguageTag(value);
    // The first variable that is set decides, even when it names no language: LC_ALL=C gives
    // English although LANG may be fr_FR.
    return language.empty() ? std::string(DefaultLanguage) : language;
  }
  return std::string(DefaultLanguage);
}

}  // namespace engine
