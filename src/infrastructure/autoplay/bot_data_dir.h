#pragma once

#include <string>

namespace Infrastructure::Autoplay {

// The data directory of a bot game: the one given with --data-dir, or else a new temporary one that is
// removed when the game ends, so a bot never touches the player's own save or preferences.
class BotDataDir {
 public:
  // `given` empty: a temporary directory under $TMPDIR (or /tmp). Path() is empty when none could be made.
  explicit BotDataDir(const std::string& given);
  ~BotDataDir();
  BotDataDir(const BotDataDir&) = delete;
  BotDataDir& operator=(const BotDataDir&) = delete;

  const std::string& Path() const { return _path; }
  bool Temporary() const { return _temporary; }

 private:
  std::string _path;
  bool _temporary = false;
};

}  // namespace Infrastructure::Autoplay
