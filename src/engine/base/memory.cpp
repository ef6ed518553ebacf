/*
 * Counts glibc's separately mapped blocks as allocated, beside those in its heap.
 */
#include "engine/base/memory.h"

#include <malloc.h>

namespace engine {

HeapFigures HeapUsage()
{
    const struct mallinfo2 heap = mallinfo2();
    return {heap.uordblks + heap.hblkhd, heap.fordblks};
}

} // namespace engine
