#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Screens {

// A screen's identity: the class of its view, with the readable class name the navigation logs use.
// Every screen view class declares `static constexpr std::string_view ScreenName = "<its class name>";`.
// The default value names no screen (empty name), for events about a presenter no longer registered.
class ScreenType {
 public:
  ScreenType() = default;

  template <class TView>
  static ScreenType Of() {
    return ScreenType(typeid(TView), TView::ScreenName);
  }

  std::type_index Id() const { return _id; }
  std::string_view Name() const { return _name; }
  bool IsNone() const { return _id == std::type_index(typeid(void)); }

  friend bool operator==(const ScreenType& left, const ScreenType& right) { return left._id == right._id; }

 private:
  ScreenType(std::type_index id, std::string_view name) : _id(id), _name(name) {}

  std::type_index _id = typeid(void);
  std::string_view _name;
};

}  // namespace Screens

template <>
struct std::hash<Screens::ScreenType> {
  std::size_t operator()(const Screens::ScreenType& type) const noexcept {
    return std::hash<std::type_index>()(type.Id());
  }
};
