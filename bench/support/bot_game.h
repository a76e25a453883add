#pragma once

// One bot game headless, made as `tokentown --headless --autoplay --seed 1 --until minutes=M` makes it:
// a fresh data folder, the game with the bot, the headless backend unheard. For the bot's benchmarks.
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "infrastructure/autoplay/autoplay_session.h"
#include "infrastructure/game.h"

namespace bench {

struct BotGame {
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<Infrastructure::Game> game;
  std::unique_ptr<engine::HeadlessBackend> backend;

  // The game ends before its runtime, on the backend's clock, as the program's does.
  ~BotGame() {
    game.reset();
    runtime.reset();
    backend.reset();
  }
};

inline std::unique_ptr<BotGame> MakeBotGame(const std::filesystem::path& dataDir, double gameSeconds) {
  std::filesystem::remove_all(dataDir);
  auto bot = std::make_unique<BotGame>();
  bot->runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{dataDir.string(), "bench", 1});
  Infrastructure::GameOptions options;
  options.autoplay.emplace();
  options.autoplay->autoplay = true;
  options.autoplay->seed = 1;
  options.autoplay->until = {Infrastructure::Autoplay::UntilCondition::Kind::Minutes, gameSeconds / 60.0};
  bot->game = std::make_unique<Infrastructure::Game>(*bot->runtime, std::move(options));
  engine::HeadlessOptions headless;
  headless.seconds = gameSeconds + 5.0;  // the start-up and loading screen come before the bot's time
  headless.unheard = true;               // as `tokentown --headless --autoplay` plays it
  bot->backend = std::make_unique<engine::HeadlessBackend>(*bot->runtime, headless, &bot->game->Services().Audio());
  return bot;
}

}  // namespace bench
