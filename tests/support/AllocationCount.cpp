#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace halvorn {
namespace {

thread_local int* counter = nullptr;

} // namespace

AllocationCount::AllocationCount() : _outer(counter) {
    counter = &_count;
}

AllocationCount::~AllocationCount() {
    counter = _outer;
}

// The sanitizers bring an allocator of their own, which is left alone.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

bool AllocationCount::IsAvailable() {
    return true;
}

} // namespace halvorn

// The other forms of new end here, and the standard delete frees what malloc gave.
void* operator new(size_t size) {
    if (halvorn::counter)
        ++*halvorn::counter;
    if (void* memory = std::malloc(size > 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

#else

bool AllocationCount::IsAvailable() {
    return false;
}

} // namespace halvorn

#endif
