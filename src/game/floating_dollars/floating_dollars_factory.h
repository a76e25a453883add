#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/reactive/disposable.h"
#include "game/floating_dollars/floating_dollar_view.h"
#include "utils/pool.h"

namespace engine {
class Scheduler;
}

namespace Game::FloatingDollars {

// Hands out floating dollar icons from a pool under the overlay's floating-dollars root and launches
// bursts of them: however large the amount, at most MaxFloatingDollarsCount icons fly, one every
// `delay` seconds, and the final callback follows the arrival of the last one (every flight lasts the
// same, so arrivals keep the launch order). Bursts may overlap.
class FloatingDollarsFactory {
 public:
  static constexpr int MaxFloatingDollarsCount = 10;
  static constexpr int InitialPoolSize = 10;

  // None is owned: the template and root are scene objects, the scheduler the runtime's.
  FloatingDollarsFactory(FloatingDollarView& dollarTemplate, engine::Transform& poolRoot, engine::Scheduler& scheduler,
                         int initialSize = InitialPoolSize);
  FloatingDollarsFactory(const FloatingDollarsFactory&) = delete;
  FloatingDollarsFactory& operator=(const FloatingDollarsFactory&) = delete;

  FloatingDollarView& Create();
  // The first icon leaves after `delay`, so an amount of 0 still sends one and calls both callbacks.
  void SpawnDollars(int amount, glm::vec3 startPosition, glm::vec3 targetPosition,
                    std::function<void()> dollarMovedCallback, std::function<void()> allDollarsMovedCallback,
                    float delay);
  Utils::Pool<FloatingDollarView>& Pool() { return _pool; }

 private:
  struct Burst {
    engine::Disposable interval;
    int maxCount = 0;
    int currentCount = 0;
    glm::vec3 startPosition{0.f};
    glm::vec3 targetPosition{0.f};
    std::function<void()> dollarMovedCallback;
    std::function<void()> allDollarsMovedCallback;
    bool inUse = false;
  };

  void Launch(int burstIndex);
  void Arrived(int burstIndex, int count);

  Utils::Pool<FloatingDollarView> _pool;
  engine::Scheduler& _scheduler;
  // Slots reused by later bursts.
  std::vector<Burst> _bursts;
};

}  // namespace Game::FloatingDollars
