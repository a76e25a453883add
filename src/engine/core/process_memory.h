#pragma once

namespace engine {

// What this process holds in memory, for reports and soak runs: the most it has ever held resident
// (kilobytes), and the bytes its allocator has handed out and not had back.
long PeakResidentKilobytes();
long HeapInUseBytes();

}  // namespace engine
