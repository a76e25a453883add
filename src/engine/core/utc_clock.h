#pragma once

namespace engine {

// Wall-clock time in seconds since 1970-01-01 UTC. Game code asks the current clock instead of the
// system so tests can put the calendar wherever they need it (offline bonus, reminders).
class IUtcClock {
 public:
  virtual ~IUtcClock() = default;
  virtual double NowSeconds() const = 0;
};

class SystemUtcClock final : public IUtcClock {
 public:
  double NowSeconds() const override;
};

// A clock that only moves when told to.
class ManualUtcClock final : public IUtcClock {
 public:
  explicit ManualUtcClock(double nowSeconds = 0.0) : _now(nowSeconds) {}
  double NowSeconds() const override { return _now; }
  void Set(double nowSeconds) { _now = nowSeconds; }
  void Advance(double seconds) { _now += seconds; }

 private:
  double _now;
};

// The clock in use: the system clock unless a test or tool has set another.
const IUtcClock& UtcClock();
// Not owned; nullptr restores the system clock. The caller keeps the clock alive while it is set.
void SetUtcClock(const IUtcClock* clock);

}  // namespace engine
