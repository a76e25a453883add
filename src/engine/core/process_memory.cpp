#include "engine/core/process_memory.h"

#include <malloc.h>
#include <sys/resource.h>

namespace engine {

long PeakResidentKilobytes() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

long HeapInUseBytes() {
#if defined(__GLIBC__)
  return static_cast<long>(mallinfo2().uordblks);
#else
  return static_cast<long>(mallinfo().uordblks);  // the browser's allocator has only the older call
#endif
}

}  // namespace engine
