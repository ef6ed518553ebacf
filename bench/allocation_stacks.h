#pragma once

namespace bench::detail {

/// Whether an AllocationStacks is counting this thread's allocations.
inline thread_local bool countingStacks = false;

/// Counts the stack of an allocation of this thread. Called by operator new while `countingStacks`.
void NoteAllocation();

} // namespace bench::detail
