#include "engine/base/small_blocks.h"

#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_PLAIN_BLOCKS 1
#endif
#endif

namespace engine::detail {

#ifndef ENGINE_PLAIN_BLOCKS
namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kLargest = 1024;
/// A burst that frees more than this of one size gives the rest back to the allocator.
constexpr std::size_t kKeptOfASize = 512;

struct FreeBlock {
    FreeBlock* next;
};

struct Shelf {
    FreeBlock* first = nullptr;
    std::size_t count = 0;
};

/// Plain data, so that it needs nothing done when a thread ends; what a shelf keeps then stays with the process.
thread_local Shelf shelves[kLargest / kGrain];

std::size_t ShelfOf(std::size_t size)
{
    return (size - 1) / kGrain;
}

} // namespace
#endif

void* TakeBlock(std::size_t size)
{
#ifndef ENGINE_PLAIN_BLOCKS
    if (size > 0 && size <= kLargest) {
        Shelf& shelf = shelves[ShelfOf(size)];
        if (FreeBlock* block = shelf.first) {
            shelf.first = block->next;
            --shelf.count;
            return block;
        }
        return ::operator new((ShelfOf(size) + 1) * kGrain);
    }
#endif
    return ::operator new(size);
}

void GiveBlock(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
#ifndef ENGINE_PLAIN_BLOCKS
    if (size > 0 && size <= kLargest) {
        Shelf& shelf = shelves[ShelfOf(size)];
        if (shelf.count < kKeptOfASize) {
            shelf.first = new (block) FreeBlock{shelf.first};
            ++shelf.count;
            return;
        }
    }
#endif
    ::operator delete(block);
}

} // namespace engine::detail
