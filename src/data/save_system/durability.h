#pragma once

namespace SaveSystem {

// How hard a save tries to reach the disk before it returns.
enum class Durability {
  // Replaced atomically (a crash leaves the old save or the new one, never a mix), left to the
  // operating system to flush. Every change saves this way; they are frequent.
  Fast,
  // Also flushed to the device, file and directory, so it survives a power cut. Used when the
  // application loses focus: the platform may end the process any moment after.
  Durable,
};

}  // namespace SaveSystem
