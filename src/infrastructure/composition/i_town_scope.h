#pragma once

namespace Infrastructure::Composition {

// The objects of one loaded town scene. Built when the scene has loaded, ended before its objects go.
class ITownScope {
 public:
  virtual ~ITownScope() = default;
  // The start step of every object that has one, in declaration order; once.
  virtual void Initialize() = 0;
  // The end step of every object that has one, now, while the objects stay until Dispose: for a town
  // that ends from inside one of its own objects. Once; Dispose then only destroys the objects.
  virtual void Stop() = 0;
  // The end step of every object that has one (unless Stop ran); once, also when Initialize never ran.
  virtual void Dispose() = 0;
};

}  // namespace Infrastructure::Composition
