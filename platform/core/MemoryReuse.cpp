#include "platform/core/MemoryReuse.h"

#include <malloc.h>

namespace korvalin {

void KeepFreedMemoryForReuse()
{
    // The thresholds fixed here also stop glibc from moving them itself.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

} // namespace korvalin
