#pragma once

#include <cstdint>

#include "engine/core/bit_cast.h"
#include "engine/serialization/nrbf_enums.h"

namespace engine::nrbf {

// A primitive value as it travels: its type and its payload bits (the little-endian bytes of the value,
// zero-extended). A Char holds its UTF-16 code unit; a Decimal holds the index of its text in the graph's
// decimal table (Graph::DecimalText), since the wire form of a decimal is a string.
class Primitive {
 public:
  constexpr Primitive() = default;
  static constexpr Primitive FromBits(PrimitiveType type, std::uint64_t bits) { return Primitive(type, bits); }

  static constexpr Primitive Boolean(bool value) { return Primitive(PrimitiveType::Boolean, value ? 1 : 0); }
  static constexpr Primitive Int32(std::int32_t value) {
    return Primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(value));
  }
  static constexpr Primitive Int64(std::int64_t value) {
    return Primitive(PrimitiveType::Int64, static_cast<std::uint64_t>(value));
  }
  static constexpr Primitive Double(double value) {
    return Primitive(PrimitiveType::Double, engine::BitCast<std::uint64_t>(value));
  }
  static constexpr Primitive Single(float value) {
    return Primitive(PrimitiveType::Single, engine::BitCast<std::uint32_t>(value));
  }

  constexpr PrimitiveType Type() const { return _type; }
  constexpr std::uint64_t Bits() const { return _bits; }

  constexpr bool AsBoolean() const { return _bits != 0; }
  constexpr std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(_bits)); }
  constexpr std::int64_t AsInt64() const { return static_cast<std::int64_t>(_bits); }
  constexpr double AsDouble() const { return engine::BitCast<double>(_bits); }
  constexpr float AsSingle() const { return engine::BitCast<float>(static_cast<std::uint32_t>(_bits)); }

  friend constexpr bool operator==(const Primitive&, const Primitive&) = default;

 private:
  constexpr Primitive(PrimitiveType type, std::uint64_t bits) : _type(type), _bits(bits) {}

  PrimitiveType _type = PrimitiveType::Int32;
  std::uint64_t _bits = 0;
};

}  // namespace engine::nrbf
