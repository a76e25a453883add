#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

// One scene field of a component: the name a scene file writes it under and the member it fills.
template <class Owner, class Member>
struct FieldOf {
  std::string_view name;
  Member Owner::*member;
};

template <class Owner, class Member>
constexpr FieldOf<Owner, Member> Field(std::string_view name, Member Owner::*member) {
  return {name, member};
}

// A component declares its scene fields once, in the class, and that one table is what the scene reader
// fills (ComponentRegistry::Register<T>), what Instantiate remaps (RemapFields) and what the scene
// generator names (FieldName). A new reference is one line of the table:
//
//   static constexpr auto Fields() {
//     return std::tuple{engine::Field("interactionAreaView", &SlotMachineView::interactionAreaView),
//                       engine::Field("tokensRoot", &SlotMachineView::tokensRoot)};
//   }
//   void RemapReferences(const engine::ObjectRemap& remap) override { engine::RemapFields(remap, *this); }
//
// The kinds a table takes are those of apply_field_table.h: references (GameObject*, Transform*, a
// component pointer, lists of either) and plain values the reader has a getter for (a value absent from
// the file keeps the member's initial value).
template <class T>
concept HasFieldTable = requires { T::Fields(); };

// The scene file name of `member`, as the table of T declares it; empty when the table has no such member.
template <class T, class Owner, class Member>
  requires HasFieldTable<T>
constexpr std::string_view FieldName(Member Owner::*member) {
  std::string_view found;
  std::apply(
      [&](const auto&... field) {
        auto match = [&](const auto& entry) {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(entry.member)>, Member Owner::*>) {
            if (found.empty() && entry.member == member) found = entry.name;
          }
        };
        (match(field), ...);
      },
      T::Fields());
  return found;
}

}  // namespace engine
