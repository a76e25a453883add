#pragma once

#include "game/token/token_view.h"
#include "utils/pool.h"

namespace Game::Token {

// Hands out token views from a pool of copies of the scene's token template, kept under the tokens root;
// the pool grows by one copy whenever every token is in use, so after the first busy minute spawning
// allocates nothing. `TokenView::Dispose` returns a token.
class TokenFactory {
 public:
  static constexpr int InitialPoolSize = 1;

  // Neither is owned: both are scene objects that outlive the factory.
  TokenFactory(TokenView& tokenTemplate, engine::Transform& poolRoot, int initialSize = InitialPoolSize)
      : _pool(initialSize, tokenTemplate, poolRoot) {}
  TokenFactory(const TokenFactory&) = delete;
  TokenFactory& operator=(const TokenFactory&) = delete;

  // A token under `parent` (a building area's tokens root), at the position it last had.
  TokenView& Create(engine::Transform& parent) {
    TokenView& view = _pool.Create();
    view.OnSpawned(parent);
    return view;
  }
  Utils::Pool<TokenView>& Pool() { return _pool; }

 private:
  Utils::Pool<TokenView> _pool;
};

}  // namespace Game::Token
