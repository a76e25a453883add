#pragma once

namespace Infrastructure::Composition {

// The start step of a scope's object: run once, after every object of its scope exists.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace Infrastructure::Composition
