#pragma once

namespace Infrastructure::Composition {

// The end step of a scope's object: run once, when its scope ends, while every object of it still exists.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace Infrastructure::Composition
