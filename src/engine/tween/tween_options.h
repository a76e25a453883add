#pragma once

namespace engine {

// How a looping tween starts its next cycle: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// How a rotation tween reaches its Euler target: along the shortest arc (never more than half a turn),
// or by interpolating the Euler angles themselves, so 360 degrees is a full turn.
enum class RotateMode { Fast, FastBeyond360 };

// Loop count for a tween that repeats until it is killed.
inline constexpr int InfiniteLoops = -1;

}  // namespace engine
