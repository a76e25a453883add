#pragma once

namespace engine {

// SIGTERM, SIGINT and SIGHUP ask the game to save and quit, as a desktop session's logout (or a closed
// terminal) expects: the first one only raises a flag that the frame loop turns into an ordinary quit
// between two frames, within a frame of it arriving. A second one, while the first is being served,
// ends the process at once, as the signal's default would.
//
// One object for the program's life; the handlers before it are back when it ends.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Whether a quit signal has arrived since this object was made. Safe to ask every frame.
  static bool Requested();
  // The signal that arrived first (0 for none), for the log.
  static int First();
};

}  // namespace engine
