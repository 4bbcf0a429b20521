#pragma once

namespace halvorn {

/// Counts the memory that this thread asks of the heap while it lives, for tests of what a steady frame must not
/// allocate. Under a sanitizer, whose allocator owns the heap, it counts nothing.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    int Count() const { return _count; }
    /// False under a sanitizer.
    static bool IsAvailable();

private:
    int _count = 0;
    int* _outer;
};

} // namespace halvorn
