#include "engine/base/small_blocks.h"

#include "engine/base/lifeline_blocks.h"
#include "engine/base/spare_blocks.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_PLAIN_BLOCKS 1
#endif
#endif

namespace engine::detail {

namespace {
thread_local BlockWatch* watch = nullptr;
} // namespace

#ifndef ENGINE_PLAIN_BLOCKS
namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kLargest = 1024;
/// A burst that frees more than this of one size gives the rest back to the allocator: at least so many blocks, and
/// of the smallest sizes as many as fill the room. A closed screen gives back thousands of callbacks, which the next
/// screen takes again; kept, they cost no allocation either way.
constexpr std::size_t kKeptOfASize = 512;
constexpr std::size_t kKeptRoomOfASize = std::size_t{128} * 1024;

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

constexpr std::size_t KeptOf(std::size_t shelf)
{
    return std::max(kKeptOfASize, kKeptRoomOfASize / ((shelf + 1) * kGrain));
}

constexpr std::size_t kPackedGrain = 16;
constexpr std::size_t kLargestPacked = 1024;
constexpr std::size_t kPieceSize = std::size_t{32} * 1024;
/// A piece starts at a pair of cache lines, which processors fetch together, so that blocks of a size that fills whole
/// pairs each start at one, and a class that lays what is read together in one line or pair finds it there.
constexpr std::align_val_t kPieceAlignment{128};

struct PackedShelf {
    FreeBlock* first = nullptr;
    char* next = nullptr; ///< The rest of the piece being carved.
    char* end = nullptr;
};

thread_local PackedShelf packedShelves[kLargestPacked / kPackedGrain];

} // namespace
#endif

void* TakePackedBlock(std::size_t size)
{
#ifndef ENGINE_PLAIN_BLOCKS
    if (size > 0 && size <= kLargestPacked) {
        const std::size_t index = (size - 1) / kPackedGrain;
        const std::size_t blockSize = (index + 1) * kPackedGrain;
        PackedShelf& shelf = packedShelves[index];
        if (FreeBlock* block = shelf.first) {
            shelf.first = block->next;
            return block;
        }
        if (static_cast<std::size_t>(shelf.end - shelf.next) < blockSize) {
            shelf.next = static_cast<char*>(::operator new(kPieceSize, kPieceAlignment));
            shelf.end = shelf.next + kPieceSize / blockSize * blockSize;
        }
        return std::exchange(shelf.next, shelf.next + blockSize);
    }
#endif
    return ::operator new(size);
}

void GivePackedBlock(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
#ifndef ENGINE_PLAIN_BLOCKS
    if (size > 0 && size <= kLargestPacked) {
        PackedShelf& shelf = packedShelves[(size - 1) / kPackedGrain];
        shelf.first = new (block) FreeBlock{shelf.first};
        return;
    }
#endif
    ::operator delete(block);
}

namespace {

void* TakeUnwatched(std::size_t size)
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

} // namespace

void* TakeBlock(std::size_t size)
{
    void* block = TakeUnwatched(size);
    if (watch) [[unlikely]]
        watch->Taken(block, size);
    return block;
}

} // namespace engine::detail

namespace engine {

void KeepSpareBlocks([[maybe_unused]] std::size_t count, [[maybe_unused]] std::size_t largest)
{
#ifndef ENGINE_PLAIN_BLOCKS
    using namespace detail;
    for (std::size_t index = 0; index <= ShelfOf(std::min(largest, kLargest)); ++index) {
        Shelf& shelf = shelves[index];
        const std::size_t kept = std::min(count, KeptOf(index));
        while (shelf.count < kept) {
            shelf.first = new (::operator new((index + 1) * kGrain)) FreeBlock{shelf.first};
            ++shelf.count;
        }
    }
#endif
}

std::size_t SpareBlocksFor([[maybe_unused]] std::size_t size)
{
#ifndef ENGINE_PLAIN_BLOCKS
    using namespace detail;
    if (size > 0 && size <= kLargest)
        return shelves[ShelfOf(size)].count;
#endif
    return 0;
}

BlockWatch::BlockWatch()
{
    if (detail::watch)
        throw std::logic_error("Another watch is already told of this thread's blocks");
    detail::watch = this;
}

BlockWatch::~BlockWatch()
{
    detail::watch = nullptr;
}

} // namespace engine

namespace engine::detail {

void* TakeLifelineBlock(std::size_t size)
{
    void* block = TakePackedBlock(size);
    if (watch) [[unlikely]]
        watch->Taken(block, size);
    return block;
}

void GiveLifelineBlock(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (watch) [[unlikely]]
        watch->Given(block, size);
    GivePackedBlock(block, size);
}

void GiveBlock(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (watch) [[unlikely]]
        watch->Given(block, size);
#ifndef ENGINE_PLAIN_BLOCKS
    if (size > 0 && size <= kLargest) {
        Shelf& shelf = shelves[ShelfOf(size)];
        if (shelf.count < KeptOf(ShelfOf(size))) {
            shelf.first = new (block) FreeBlock{shelf.first};
            ++shelf.count;
            return;
        }
    }
#endif
    ::operator delete(block);
}

} // namespace engine::detail
