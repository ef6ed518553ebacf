#pragma once

#include <cstddef>

namespace engine::detail {

// Memory for the lifelines of references. A reference is followed through its lifeline to its target, so the
// lifelines of objects made together are carved one after another from large pieces, as packed blocks are, and share
// lines, where each block of its own would lie wherever the allocator put it. Blocks that are given back serve the next
// lifeline, and a watch of this thread's small blocks is told of them as of those.

void* TakeLifelineBlock(std::size_t size);
void GiveLifelineBlock(void* block, std::size_t size) noexcept;

} // namespace engine::detail
