#pragma once

namespace engine {

// The social-network SDK. The game only starts it, once, with its default settings and no callbacks;
// this stand-in records that and logs it, since no network is reached from here.
class SocialSdk {
 public:
  // Idempotent; logs the first call.
  void Init();
  bool IsInitialized() const { return _initialized; }

 private:
  bool _initialized = false;
};

}  // namespace engine
