#include "game/building/token_stack_layout.h"

#include <algorithm>

namespace Game::Building {

namespace {
// Whole tokens across `extent`; at least one, so an area narrower than a token (or a token without a
// size) still holds one per layer rather than dividing by zero.
int TokensAcross(float extent, float tokenExtent) {
  if (!(tokenExtent > 0.f) || !(extent >= tokenExtent)) return 1;
  return static_cast<int>(std::min(extent / tokenExtent, 1e6f));
}
}  // namespace

glm::vec3 GetTokenLocalPosition(glm::vec3 boundsCenter, glm::vec3 boundsSize, glm::vec3 tokenSize, int index) {
  const int perRow = TokensAcross(boundsSize.x, tokenSize.x);
  const int perColumn = TokensAcross(boundsSize.z, tokenSize.z);
  const int layer = index / (perRow * perColumn);
  const int k = index - perRow * perColumn * layer;
  const int row = k / perRow;
  const int column = k - perRow * row;
  const float minY = boundsCenter.y - boundsSize.y * 0.5f;
  return {boundsCenter.x + static_cast<float>(perRow) * 0.5f * tokenSize.x - 0.5f * tokenSize.x -
              tokenSize.x * static_cast<float>(column),
          minY + 0.5f * tokenSize.y + tokenSize.y * static_cast<float>(layer),
          boundsCenter.z + static_cast<float>(perColumn) * 0.5f * tokenSize.z - 0.5f * tokenSize.z -
              tokenSize.z * static_cast<float>(row)};
}

}  // namespace Game::Building
