#include "data/proxies/offline/offline_mode_data_proxy.h"

#include <cstdint>

#include "utils/invalid_operation.h"
#include "utils/time_text.h"

namespace Data::DataProxy::OfflineMode {

void OfflineModeDataProxy::UpdateOfflineTime() {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  // In 64 bits: a lastSeenAt from a damaged save can't overflow the difference.
  const std::int64_t away = std::int64_t{::Utils::Utils::GetCurrentUtcTime()} - _gameStateModel->lastSeenAt;
  _offlineTime = static_cast<float>(away);
}

}  // namespace Data::DataProxy::OfflineMode
