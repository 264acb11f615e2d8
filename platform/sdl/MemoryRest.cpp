/*
 * Trims the heap under glibc; with other C libraries it does nothing.
 */
#include "platform/sdl/MemoryRest.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace quillora::sdl {

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}
