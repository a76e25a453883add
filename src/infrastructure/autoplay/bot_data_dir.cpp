/*
 * Settles where a bot game keeps its data and removes the directory afterwards only if it was made
 * here.
 */
#include "infrastructure/autoplay/bot_data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Infrastructure::Autoplay {

BotDataDir::BotDataDir(const std::string& given) {
  if (!given.empty()) {
    _path = given;
    return;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/tokentown-bot-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable copy with its own
  // terminator.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return;
  _path = buffer.data();
  _temporary = true;
}

BotDataDir::~BotDataDir() {
  if (!_temporary) return;
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace Infrastructure::Autoplay
