#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Texts by key in the player's language, from JSON tables "<directory>/<language>.json": one object whose
// members are key → text. A language is a tag: two lowercase letters, and a region or a script where the
// game's table is for one ("de", "pt-BR", "zh-Hans"). A locale asking for a language is matched to the
// tables by its whole tag, then by its two letters, then by the first table of those two letters
// ("pt_PT" plays in "pt-BR", "zh_CN" in "zh-Hans"); a language without a table (or with a damaged one)
// falls back to English, and a key the language's table lacks is taken from English. A key no table has
// shows as itself, with one warning per key.
class Localisation {
 public:
  static constexpr std::string_view DefaultLanguage = "en";

  // `language` is a tag or a locale name ("de", "pt-BR", "de_DE.UTF-8").
  Localisation(std::string directory, std::string language);
  // The requested language (RequestLanguage) or else the first of the system's languages that has a
  // table; tables from the assets' "localisation" folder (engine::AssetPath).
  Localisation();

  // The one the game uses: the one set, or a default made on first use, which logs "Language: CODE".
  static Localisation& Instance();
  // The language the default instance is made in (the command line's choice); empty: the system's.
  // Only has an effect before the default is first used.
  static void RequestLanguage(std::string language);
  // nullptr goes back to the default. The caller keeps ownership.
  static void SetInstance(Localisation* localisation);

  // The language whose table is in use (English after a fallback).
  const std::string& Language() const { return _language; }
  bool HasKey(std::string_view key) const;
  // Every text of the language in use and of its English fallback, one after the other: what the fonts
  // must be able to draw.
  std::string AllTexts() const;

  // The text of `key` with "{0}", "{1}"... replaced by the parameters ("{{" and "}}" are braces).
  std::string GetTranslation(std::string_view key, std::span<const std::string> parameters = {}) const;
  std::string GetTranslation(std::string_view key, std::initializer_list<std::string_view> parameters) const;

  // The language tag of the first of LC_ALL, LC_MESSAGES and LANG that is set; English when none is, or
  // when it names no language ("C", "POSIX") or something unusable.
  static std::string SystemLanguage();
  // The player's languages, most wanted first: the browser's list (navigator.languages) in a page, the
  // system's one language on a desktop.
  static std::vector<std::string> SystemLanguages();
  // "de_DE.UTF-8" → "de"; "" when the locale names no two-letter language.
  static std::string LanguageFromLocale(std::string_view locale);
  // "pt_BR.UTF-8" → "pt-BR", "zh-hans-cn" → "zh-Hans-CN", "de" → "de": the two letters, then any region
  // (two letters, upper case) and script (four, capitalised) the locale names; "" as LanguageFromLocale.
  static std::string LanguageTag(std::string_view locale);
  // The table `directory` has for the locale (see the class), or "" when it has none.
  static std::string TableFor(const std::string& directory, std::string_view locale);
  // Fills the placeholders. A placeholder without a parameter stays as written (and is logged).
  static std::string Format(std::string_view pattern, std::span<const std::string_view> parameters);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;

  // Reads one table; false (logged, except a missing file when `quietIfMissing`) when there is none to use.
  bool Load(const std::string& language, Table& into, bool quietIfMissing) const;
  const std::string* Find(std::string_view key) const;
  std::string Translate(std::string_view key, std::span<const std::string_view> parameters) const;

  std::string _directory;
  std::string _language;
  Table _texts;
  Table _english;  // for keys the language's own table lacks; empty when the language is English
  mutable std::set<std::string, std::less<>> _warnedKeys;
};

}  // namespace engine
