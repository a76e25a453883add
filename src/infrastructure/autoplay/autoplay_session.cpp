/*
 * Ties a bot game or a recording to the running game and writes its results. The constructor hands
 * the recorder and the bot to the script player's runner and subscribes to the updates; OnFrame
 * then takes samples and watches the time limit, and Finish completes the report and writes the
 * files. The bot, the collector and OnFrame share the runner's clock, so their times can be
 * compared.
 */
#include "infrastructure/autoplay/autoplay_session.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/runtime.h"
#include "infrastructure/autoplay/progress_plot.h"
#include "infrastructure/autoplay/report_json.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/input_script/input_script_player.h"

namespace Infrastructure::Autoplay {

// `_screen` is built on `_town`, so `_town` must stay declared before it. `options` has been moved
// from once the body runs, which is why the body reads `_options`.
AutoplaySession::AutoplaySession(engine::Runtime& runtime, Composition::ApplicationScope& scope,
                                 InputScript::InputScriptPlayer& player, AutoplayOptions options)
    : _runtime(runtime),
      _scope(scope),
      _player(player),
      _options(std::move(options)),
      _town(scope),
      _screen(_town),
      _layout(BotLayout::Town()),
      _collector([this] { return _player.Runner().Now(); }) {
  // Without --seed, the default of RuntimeOptions is what the report and the recording name.
  const std::uint64_t seed = _options.seed.value_or(engine::RuntimeOptions{}.seed);
  _collector.Report().seed = seed;
  _collector.Report().wall.heapStartBytes = engine::HeapInUseBytes();
  if (!_options.recordPath.empty()) {
    _recorder.emplace(seed);
    _player.Runner().SetActionListener(&*_recorder);
  }
  if (_options.autoplay) {
    AutoplayBot::Settings settings;
    settings.until = _options.until;
    settings.breaks = _options.breaks;
    _bot = std::make_unique<AutoplayBot>(_screen, _layout, settings, [this] { return _player.Runner().Now(); });
    _player.Runner().SetActionSource(_bot.get());
    engine::Log::Info("Autoplay: seed " + std::to_string(seed) + ", a bot plays through the input script runner");
  }
  _frames = runtime.GetScheduler().EveryUpdate().Subscribe([this] { OnFrame(); });
}

// The runner outlives this object and holds plain pointers to the bot and the recorder, so they
// are cleared before the members go. The frame callback captures `this` and is dropped first.
AutoplaySession::~AutoplaySession() {
  _frames.Dispose();
  _player.Runner().SetActionSource(nullptr);
  _player.Runner().SetActionListener(nullptr);
}

void AutoplaySession::OnFrame() {
  if (!_player.Started() || _bot == nullptr) return;
  const double now = _player.Runner().Now();
  if (now >= _nextSampleAt) {
    // The mark moves by a fixed step, not from `now`, so late frames do not add up: a sample taken
    // at 10.02 s sets the next one for 20 s.
    _nextSampleAt += SampleSeconds;
    const ScreenCounters counters = ReadScreenCounters(_screen, _layout);
    _collector.AddSample(now, counters.dollars, counters.tokens);
  }
  // Only a town goal is cut off; a minutes goal may rightly be longer than this limit. `_hitLimit`
  // keeps Quit to one call and tells Finish how the game ended.
  if (_options.until.kind == UntilCondition::Kind::Town && now >= LongestGameSeconds && !_hitLimit) {
    _hitLimit = true;
    engine::Log::Warning("Autoplay: the goal was not reached in " + std::to_string(LongestGameSeconds / 3600.0) +
                         " h of game time; the game ends here");
    _runtime.GetApplication().Quit();
  }
}

bool AutoplaySession::Finish(const RunFigures& figures) {
  AutoplayReport& report = _collector.Report();
  report.gameSeconds = _player.Runner().Now();
  report.frames = figures.frames;
  report.savesWritten = _scope.Data().GetDataController().SavesWritten();
  report.actions = _recorder ? _recorder->Actions() : 0;
  if (_bot != nullptr) {
    report.townsEntered = _bot->TownsEntered();
    // The first case that holds wins: a reached goal counts as "until" even if the limit was hit
    // too, and "quit" is what remains when the exit code is 0.
    report.endedBy = _bot->Finished() ? "until" : _hitLimit ? "limit" : _player.ExitCode() != 0 ? "failure" : "quit";
  }
  report.wall.seconds = figures.wallSeconds;
  report.wall.speedUp = figures.wallSeconds > 0.0 ? figures.gameSeconds / figures.wallSeconds : 0.0;
  report.wall.peakRssKilobytes = engine::PeakResidentKilobytes();
  report.wall.heapEndBytes = engine::HeapInUseBytes();

  bool written = true;
  // The write stands left of `&&` so that it runs even after an earlier one failed; one bad path
  // does not cost the other files.
  if (_recorder) written = _recorder->WriteTo(_options.recordPath) && written;
  if (!_options.reportPath.empty()) written = WriteTextFile(_options.reportPath, ReportToJson(report)) && written;
  if (!_options.plotPath.empty()) written = WriteTextFile(_options.plotPath, ProgressPlotSvg(report)) && written;
  if (_bot != nullptr) {
    char line[160];
    std::snprintf(line, sizeof line, "Autoplay: %.0f s of game time in %.2f s wall (%.0fx), %zu milestones",
                  figures.gameSeconds, figures.wallSeconds, report.wall.speedUp, report.milestones.size());
    engine::Log::Info(line);
  }
  return written;
}

}  // namespace Infrastructure::Autoplay
