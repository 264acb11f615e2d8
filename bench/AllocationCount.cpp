/*
 * Replaces the global operator new and delete and wraps SDL's allocator, so that both add to one
 * running count. Requests are counted, frees are not, so a caller reads the count before and after
 * a piece of work and takes the difference.
 */
#include "bench/AllocationCount.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace quillora::bench {

namespace {

// Atomic because several threads may allocate at once, and constant-initialised so that
// allocations made before main find it ready.
std::atomic<std::uint64_t> g_allocations { 0 };

SDL_malloc_func g_sdlMalloc = nullptr;
SDL_calloc_func g_sdlCalloc = nullptr;
SDL_realloc_func g_sdlRealloc = nullptr;
SDL_free_func g_sdlFree = nullptr;

void* countedMalloc(size_t size)
{
    ++g_allocations;
    return g_sdlMalloc(size);
}

void* countedCalloc(size_t count, size_t size)
{
    ++g_allocations;
    return g_sdlCalloc(count, size);
}

void* countedRealloc(void* block, size_t size)
{
    ++g_allocations;
    return g_sdlRealloc(block, size);
}

void* allocate(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
    // one byte.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

}

std::uint64_t allocationCount()
{
    return g_allocations.load();
}

void countSdlAllocations()
{
    // SDL's own functions must be saved before the wrappers go in, and only once: a second call
    // would save the wrappers, which would then call themselves without end.
    SDL_GetMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, g_sdlFree);
}

}

void* operator new(std::size_t size) { return quillora::bench::allocate(size); }
void* operator new[](std::size_t size) { return quillora::bench::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++quillora::bench::g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++quillora::bench::g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
// The replaced forms of new take their blocks from malloc, so free is the matching release.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
