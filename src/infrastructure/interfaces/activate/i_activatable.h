#pragma once

namespace Infrastructure::Interfaces::Activate {

// An object of the town scene with a second start step that must wait until the whole scene is built
// and initialised (see ActivatablesController).
class IActivatable {
 public:
  virtual ~IActivatable() = default;
  virtual void Activate() = 0;
};

}  // namespace Infrastructure::Interfaces::Activate
