/*
 * Turns the JSON fields of one component or list entry into typed values. The getters look fields
 * up through Find, which notes them as read; a missing field gives the fallback or leaves the
 * target alone, and a value of the wrong kind throws a SceneFileError naming its place. References
 * to objects are not looked up here but queued with a function that stores the object later. Once
 * all reads are done, UnreadFields and UnreadPlaces tell which fields nobody asked for, including
 * those of nested entries.
 */
#include "engine/core/scene_reader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/scene_file_error.h"

namespace engine {

namespace {

using nlohmann::json;

// Escapes a field name for a JSON pointer: "a/b~c" becomes "a~1b~0c". Working in one pass keeps
// the '~' of a fresh "~1" from being escaped again.
std::string EscapePointerToken(std::string_view token) {
  std::string escaped;
  for (const char c : token) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped.push_back(c);
    }
  }
  return escaped;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes "#rrggbb" or "#rrggbbaa": 7 characters give (7 - 1) / 2 = 3 channels, 9 give 4, and a
// missing alpha stays 1. "#ff8000" becomes about (1, 0.502, 0, 1). On failure `out` is left
// untouched.
bool ParseHexColor(std::string_view text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {0.f, 0.f, 0.f, 1.f};
  for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

SceneReader::SceneReader(const json& fields, ScenePlace place, std::vector<PendingReference>& references)
    : _fields(fields), _place(std::move(place)), _references(references) {}

SceneReader::~SceneReader() = default;

// Returns null when the field is missing. An explicit JSON null is returned as a value, so the
// getters that expect a number, string or list refuse it instead of using the fallback.
const json* SceneReader::Find(std::string_view field) const {
  if (!_fields.is_object()) return nullptr;
  const auto found = _fields.find(field);
  if (found == _fields.end()) return nullptr;
  _read.emplace(field);
  return &*found;
}

// Does not mark the field as read, so a field that is merely tested still shows up as unread.
bool SceneReader::Has(std::string_view field) const {
  return _fields.is_object() && _fields.find(field) != _fields.end();
}

std::string SceneReader::Place(std::string_view field) const {
  std::string place;
  const auto overridden = _place.overriddenFields != nullptr ? _place.overriddenFields->find(field)
                                                             : std::map<std::string, std::string, std::less<>>::const_iterator();
  // The null test must come first, as the default iterator above may not be compared. An
  // overridden field is reported where the override was written.
  if (_place.overriddenFields != nullptr && overridden != _place.overriddenFields->end()) {
    place = overridden->second;
  } else {
    place.append(_place.file).append(" ").append(_place.pointer);
    if (!field.empty()) place.append("/").append(EscapePointerToken(field));
  }
  place.append(" (").append(_place.objectPath.empty() ? std::string_view("<scene>") : std::string_view(_place.objectPath));
  if (!_place.type.empty()) place.append(" ").append(_place.type);
  if (!field.empty()) place.append(_place.type.empty() ? " " : ".").append(field);
  place.append(")");
  return place;
}

// Throws on every call; the getters rely on this and use the value right after their check.
void SceneReader::Fail(std::string_view field, std::string_view problem) const {
  throw SceneFileError(Place(field) + ": " + std::string(problem));
}

// The range is checked as a double, before narrowing: 1e39 is a valid double but too large for a
// float, so it is refused.
float SceneReader::GetFloat(std::string_view field, float fallback) const {
  const json* value = Find(field);
  if (value == nullptr) return fallback;
  if (!value->is_number()) Fail(field, "expected a number");
  const double number = value->get<double>();
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
    Fail(field, "the number is out of range");
  }
  return static_cast<float>(number);
}

// Accepts a decimal spelling of a whole number: 3.0 gives 3, while 3.5 is refused. The range check
// comes before the cast, which is undefined for values an int cannot hold.
int SceneReader::GetInt(std::string_view field, int fallback) const {
  const json* value = Find(field);
  if (value == nullptr) return fallback;
  if (!value->is_number()) Fail(field, "expected a whole number");
  const double number = value->get<double>();
  if (!std::isfinite(number) || number != std::floor(number)) Fail(field, "expected a whole number");
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    Fail(field, "the number is out of range");
  }
  return static_cast<int>(number);
}

bool SceneReader::GetBool(std::string_view field, bool fallback) const {
  const json* value = Find(field);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) Fail(field, "expected true or false");
  return value->get<bool>();
}

std::string SceneReader::GetString(std::string_view field, std::string fallback) const {
  const json* value = Find(field);
  if (value == nullptr) return fallback;
  if (!value->is_string()) Fail(field, "expected a string");
  return value->get<std::string>();
}

// Returns false and leaves `name` alone when the field is missing, so the caller can tell that
// from an empty name.
bool SceneReader::GetName(std::string_view field, std::string& name) const {
  const json* value = Find(field);
  if (value == nullptr) return false;
  if (!value->is_string()) Fail(field, "expected a name");
  name = value->get<std::string>();
  return true;
}

void SceneReader::FailEnum(std::string_view field, const std::string& value,
                           const std::vector<std::string_view>& names) const {
  std::string problem = "unknown value \"" + value + "\"; expected one of";
  for (std::size_t i = 0; i < names.size(); ++i) problem += (i == 0 ? " " : ", ") + std::string(names[i]);
  Fail(field, problem);
}

namespace {

// Fills `out` from an array of `minimum` to N numbers. Slots past the end of a shorter array keep
// what the caller put there, and after a failure some may already be overwritten.
template <int N>
bool ReadNumbers(const json& value, float (&out)[N], int minimum) {
  if (!value.is_array() || static_cast<int>(value.size()) < minimum || static_cast<int>(value.size()) > N) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    const double number = value[i].get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) return false;
    out[i] = static_cast<float>(number);
  }
  return true;
}

}  // namespace

// The minimum equals the array size here and in GetVec3 and GetVec4, so the count must match
// exactly.
glm::vec2 SceneReader::GetVec2(std::string_view field, glm::vec2 fallback) const {
  const json* value = Find(field);
  if (value == nullptr) return fallback;
  float numbers[2] = {};
  if (!ReadNumbers(*value, numbers, 2)) Fail(field, "expected [x, y]");
  return {numbers[0], numbers[1]};
}

glm::vec3 SceneReader::GetVec3(std::string_view field, glm::vec3 fallback) const {
  const json* value = Find(field);
  if (value == nullptr) return fallback;
  float numbers[3] = {};
  if (!ReadNumbers(*value, numbers, 3)) Fail(field, "expected [x, y, z]");
  return {numbers[0], numbers[1], numbers[2]};
}

glm::vec4 SceneReader::GetVec4(std::string_view field, glm::vec4 fallback) const {
  const json* value = Find(field);
  if (value == nullptr) return fallback;
  float numbers[4] = {};
  if (!ReadNumbers(*value, numbers, 4)) Fail(field, "expected [x, y, z, w]");
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// A list may leave out alpha, which then stays 1: [1, 0, 0] is opaque red. List values are taken
// as they are, without clamping to 0..1.
Color SceneReader::GetColor(std::string_view field, Color fallback) const {
  const json* value = Find(field);
  if (value == nullptr) return fallback;
  Color color;
  if (value->is_string()) {
    if (!ParseHexColor(value->get<std::string>(), color)) Fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return color;
  }
  float numbers[4] = {0.f, 0.f, 0.f, 1.f};
  if (!ReadNumbers(*value, numbers, 3)) Fail(field, "expected a colour \"#rrggbb\" or [r, g, b, a]");
  return Color{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Has comes first because the fallback is a quaternion and cannot pass through GetVec3, which
// works in degrees. Quaternion products apply from right to left, hence Z stands last.
glm::quat SceneReader::GetRotation(std::string_view field, glm::quat fallback) const {
  if (!Has(field)) return fallback;
  const glm::vec3 degrees = GetVec3(field, glm::vec3(0.f));
  const glm::vec3 radians = glm::radians(degrees);
  // Z, then X, then Y, as Transform::SetLocalEulerAngles.
  return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

// A missing field and an empty list both give an empty result.
std::vector<float> SceneReader::GetFloats(std::string_view field) const {
  const json* value = Find(field);
  std::vector<float> numbers;
  if (value == nullptr) return numbers;
  if (!value->is_array()) Fail(field, "expected a list of numbers");
  for (const json& item : *value) {
    if (!item.is_number() || !std::isfinite(item.get<double>())) Fail(field, "expected a list of numbers");
    numbers.push_back(item.get<float>());
  }
  return numbers;
}

std::vector<std::string> SceneReader::GetStrings(std::string_view field) const {
  const json* value = Find(field);
  std::vector<std::string> strings;
  if (value == nullptr) return strings;
  if (!value->is_array()) Fail(field, "expected a list of strings");
  for (const json& item : *value) {
    if (!item.is_string()) Fail(field, "expected a list of strings");
    strings.push_back(item.get<std::string>());
  }
  return strings;
}

std::vector<Color> SceneReader::GetColors(std::string_view field) const {
  const json* value = Find(field);
  std::vector<Color> colors;
  if (value == nullptr) return colors;
  if (!value->is_array()) Fail(field, "expected a list of colours");
  for (const json& item : *value) {
    Color color;
    // Declared inside the loop so that an alpha from one item cannot carry over to the next.
    float numbers[4] = {0.f, 0.f, 0.f, 1.f};
    if (item.is_string() && ParseHexColor(item.get<std::string>(), color)) {
      colors.push_back(color);
    } else if (ReadNumbers(item, numbers, 3)) {
      colors.push_back(Color{numbers[0], numbers[1], numbers[2], numbers[3]});
    } else {
      Fail(field, "expected a list of colours \"#rrggbb\" or [r, g, b, a]");
    }
  }
  return colors;
}

// Checks the form of one reference and queues it; `index` is its position in a list, or -1 for a
// single field. The place is worked out now and stored as text, so a later error does not need
// this reader.
void SceneReader::QueueReference(std::string_view field, const json& value, int index,
                                 std::function<std::string(GameObject*)> assign) const {
  std::string place = Place(field);
  if (index >= 0) place.append("[").append(std::to_string(index)).append("]");
  // Null is queued too, with an empty path, so its assign function can still run. An empty "ref"
  // is refused below and cannot be mistaken for it.
  if (value.is_null()) {
    _references.push_back(PendingReference{std::string(), std::move(place), std::move(assign)});
    return;
  }
  const auto path = value.is_object() ? value.find("ref") : value.end();
  if (!value.is_object() || path == value.end() || !path->is_string() || path->get<std::string>().empty() ||
      value.size() != 1) {
    throw SceneFileError(place + ": expected a reference {\"ref\": \"Path/To/Object\"} or null");
  }
  _references.push_back(PendingReference{path->get<std::string>(), std::move(place), std::move(assign)});
}

// Returns -1 for a missing field and 0 for an empty list, which lets GetObjects keep its target in
// the first case and clear it in the second.
int SceneReader::ForEachReference(std::string_view field, const std::function<void(int, const json&)>& queue) const {
  const json* value = Find(field);
  if (value == nullptr) return -1;
  if (!value->is_array()) Fail(field, "expected a list of references");
  for (std::size_t i = 0; i < value->size(); ++i) queue(static_cast<int>(i), (*value)[i]);
  return static_cast<int>(value->size());
}

// The queued function keeps the address of `target`, so the variable must stay alive and in place
// until the references are resolved. A member of a vector element breaks this rule if the vector
// grows in between.
void SceneReader::GetObject(std::string_view field, GameObject*& target) const {
  const json* value = Find(field);
  if (value == nullptr) return;
  GameObject** slot = &target;
  QueueReference(field, *value, -1, [slot](GameObject* object) {
    *slot = object;
    return std::string();
  });
}

void SceneReader::GetTransform(std::string_view field, Transform*& target) const {
  const json* value = Find(field);
  if (value == nullptr) return;
  Transform** slot = &target;
  QueueReference(field, *value, -1, [slot](GameObject* object) {
    *slot = object != nullptr ? &object->GetTransform() : nullptr;
    return std::string();
  });
}

// Captures the vector and an index, not element addresses, so the storage may move but the vector
// itself may not.
void SceneReader::GetObjects(std::string_view field, std::vector<GameObject*>& target) const {
  std::vector<GameObject*>* list = &target;
  const int count = ForEachReference(field, [&](int index, const json& value) {
    QueueReference(field, value, index, [list, index](GameObject* object) {
      (*list)[static_cast<std::size_t>(index)] = object;
      return std::string();
    });
  });
  // Sized after queueing, which is early enough because queueing does not run the functions. Three
  // references give three null slots, and the list must not shrink before they are filled.
  if (count >= 0) target.assign(static_cast<std::size_t>(count), nullptr);
}

// Reads a list of objects through a nested reader for each. Entry 2 of field "waves" in a Spawner
// gets the type "Spawner.waves[2]" and a pointer ending in "/waves/2". Nested readers queue into
// the same reference list.
int SceneReader::ForEachEntry(std::string_view field, const std::function<void(const SceneReader&)>& read) const {
  const json* value = Find(field);
  if (value == nullptr) return 0;
  if (!value->is_array()) Fail(field, "expected a list of entries");
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    ScenePlace place = _place;
    place.pointer.append("/").append(EscapePointerToken(field)).append("/").append(std::to_string(i));
    place.type.append(".").append(field).append("[").append(std::to_string(i)).append("]");
    // The override map is keyed by the outer component's fields; a nested field of the same name
    // would otherwise be given the wrong place.
    place.overriddenFields = nullptr;
    SceneReader nested(entry, std::move(place), _references);
    if (!entry.is_object()) nested.Fail("", "expected an object");
    read(nested);
    // Collected after `read` has run and before the nested reader goes, since its record of read
    // fields goes with it.
    for (std::string& unread : nested.UnreadPlaces()) _nestedUnread.push_back(std::move(unread));
  }
  return static_cast<int>(value->size());
}

// Counts the field as read, so unknown keys inside the returned value are not reported here.
const json* SceneReader::Raw(std::string_view field) const { return Find(field); }

// Also accepts a field that is not there; UnreadFields walks the fields present, so the extra name
// has no effect.
void SceneReader::MarkRead(std::string_view field) const { _read.emplace(field); }

std::vector<std::string> SceneReader::UnreadPlaces() const {
  std::vector<std::string> places;
  for (const std::string& field : UnreadFields()) places.push_back(Place(field));
  places.insert(places.end(), _nestedUnread.begin(), _nestedUnread.end());
  return places;
}

// Meaningful after the last read, as fields not fetched yet are listed too.
std::vector<std::string> SceneReader::UnreadFields() const {
  std::vector<std::string> unread;
  if (!_fields.is_object()) return unread;
  for (auto it = _fields.begin(); it != _fields.end(); ++it) {
    if (!_read.contains(it.key())) unread.push_back(it.key());
  }
  return unread;
}

}  // namespace engine
