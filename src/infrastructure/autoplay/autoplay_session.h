#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/reactive/disposable.h"
#include "infrastructure/autoplay/autoplay_bot.h"
#include "infrastructure/autoplay/autoplay_options.h"
#include "infrastructure/autoplay/report_collector.h"
#include "infrastructure/autoplay/session_recorder.h"
#include "infrastructure/autoplay/town_bot_screen.h"
#include "infrastructure/input_script/game_script_town.h"

namespace engine {
class Runtime;
}

namespace Infrastructure::Composition {
class ApplicationScope;
}

namespace Infrastructure::InputScript {
class InputScriptPlayer;
}

namespace Infrastructure::Autoplay {

// A bot game or a recorded session in the running game: the bot plays through the script player's
// runner (which starts it on the first playable frame, as it starts a script), the recorder writes down
// what the runner played, the collector gathers the report. `Finish` writes the report, the plot and
// the recording once the run is over.
class AutoplaySession {
 public:
  // Bot games that never reach their town still end: after this much game time.
  static constexpr double LongestGameSeconds = 8 * 3600.0;
  // How often the counters are read into the report.
  static constexpr double SampleSeconds = 10.0;

  // None is owned; all must outlive the session. Without `--autoplay` only the recording runs.
  AutoplaySession(engine::Runtime& runtime, Composition::ApplicationScope& scope,
                  InputScript::InputScriptPlayer& player, AutoplayOptions options);
  ~AutoplaySession();
  AutoplaySession(const AutoplaySession&) = delete;
  AutoplaySession& operator=(const AutoplaySession&) = delete;

  struct RunFigures {
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
  };
  // Writes what was asked for; returns false when a file could not be written.
  bool Finish(const RunFigures& figures);

  const AutoplayReport& Report() { return _collector.Report(); }
  const AutoplayBot* Bot() const { return _bot.get(); }

 private:
  void OnFrame();

  engine::Runtime& _runtime;
  Composition::ApplicationScope& _scope;
  InputScript::InputScriptPlayer& _player;
  AutoplayOptions _options;
  InputScript::GameScriptTown _town;
  TownBotScreen _screen;
  BotLayout _layout;
  std::unique_ptr<AutoplayBot> _bot;
  ReportCollector _collector;
  std::optional<SessionRecorder> _recorder;
  engine::Disposable _frames;
  double _nextSampleAt = 0.0;
  bool _hitLimit = false;
};

}  // namespace Infrastructure::Autoplay
