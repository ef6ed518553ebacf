#pragma once

#include <cstddef>

namespace engine {

/// Makes sure that every size of small block up to `largest` bytes has at least `count` blocks kept on this thread,
/// for a level's loading: the lists, references and routines first made in its play then take blocks at hand rather
/// than new memory, however many more of a size are alive at once than ever before.
void KeepSpareBlocks(std::size_t count, std::size_t largest);

/// How many blocks this thread keeps at hand for a taker of `size` bytes: those that were given back or made spare
/// and not yet taken again. None when every block is a plain allocation.
std::size_t SpareBlocksFor(std::size_t size);

/// Told of every small block that this thread takes and gives back while it lives, for finding out what holds
/// blocks and never gives them back. One at a time on a thread; it must not take blocks itself.
class BlockWatch {
public:
    BlockWatch();
    virtual ~BlockWatch();
    BlockWatch(const BlockWatch&) = delete;
    BlockWatch& operator=(const BlockWatch&) = delete;

    virtual void Taken(void* block, std::size_t size) = 0;
    virtual void Given(void* block, std::size_t size) = 0;
};

} // namespace engine
