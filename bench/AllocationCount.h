#pragma once

#include <cstdint>

namespace quillora::bench {

// Every allocation the program makes through operator new or SDL's allocator
// counts here, so a benchmark can say how many a frame makes.
std::uint64_t allocationCount();
// SDL's allocator is counted from this call on; made first thing in main.
void countSdlAllocations();

}
