#pragma once

#include <cstddef>

namespace engine {

/// Makes sure that every size of small block up to `largest` bytes has at least `count` blocks kept on this thread,
/// for a level's loading: the lists, references and routines first made in its play then take blocks at hand rather
/// than new memory, however many more of a size are alive at once than ever before.
void KeepSpareBlocks(std::size_t count, std::size_t largest);

} // namespace engine
