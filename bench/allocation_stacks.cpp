#include "bench/allocation_stacks.h"
#include "bench/bench.h"
#include "bench/stack_table.h"

#include <cstdlib>
#include <execinfo.h>

namespace {

/// Frames of the stack that are the counting itself: NoteAllocation and operator new.
constexpr int kOwnFrames = 2;

bench::detail::StackTable stacks;
thread_local bool inside = false;

} // namespace

void bench::detail::NoteAllocation()
{
    if (inside)
        return;
    inside = true;
    stacks.Note(kOwnFrames);
    inside = false;
}

bench::AllocationStacks::AllocationStacks()
{
    if (const char* wanted = std::getenv("ZANTO_BENCH_STACKS"))
        _shown = std::atoi(wanted);
    if (_shown <= 0)
        return;
    // The first stack walk loads the unwinder, which is no allocation of the work.
    void* warm[1];
    backtrace(warm, 1);
    stacks.Clear();
    detail::countingStacks = true;
}

bench::AllocationStacks::~AllocationStacks()
{
    if (_shown <= 0)
        return;
    detail::countingStacks = false;
    stacks.Print(_shown, "allocations");
}
