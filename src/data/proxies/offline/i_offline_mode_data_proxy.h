#pragma once

namespace Data::DataProxy::OfflineMode {

// How long the player was away.
class IOfflineModeDataProxy {
 public:
  virtual ~IOfflineModeDataProxy() = default;

  // Seconds; 0 until first computed, and 0 or negative when the device clock went back.
  virtual float OfflineTime() const = 0;
  // Now minus the state's lastSeenAt.
  virtual void UpdateOfflineTime() = 0;
};

}  // namespace Data::DataProxy::OfflineMode
