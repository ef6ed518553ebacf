#pragma once

#include <cstddef>
#include <memory>

namespace engine::detail {

// Memory for the small objects that come and go every frame: callbacks, routines and their frames, the lifelines of
// references, shared records. Blocks that are given back are kept by size, on the thread that gave them back, for the
// next taker of that size, so that steady work allocates nothing. Under the address sanitizer every block is a plain
// allocation, so that it sees each use after the end.

void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size) noexcept;

/// Memory for objects that are walked one after another every frame, such as components. Each size is carved in
/// order from large pieces, so that objects made one after another lie side by side, however much else is allocated
/// between them, and a walk over them reads memory in order rather than a line here and a line a page away. Blocks
/// that are given back serve the next taker of their size; the pieces stay with the process.
void* TakePackedBlock(std::size_t size);
void GivePackedBlock(void* block, std::size_t size) noexcept;

/// Gives a class's objects blocks: `static void* operator new(std::size_t)` and its delete in one.
struct FromBlocks {
    static void* operator new(std::size_t size) { return TakeBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { GiveBlock(block, size); }
};

/// For containers and shared records of the same kind.
template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return std::allocator<T>{}.allocate(count);
        else
            return static_cast<T*>(TakeBlock(count * kElementSize));
    }
    void deallocate(T* block, std::size_t count) noexcept
    {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            std::allocator<T>{}.deallocate(block, count);
        else
            GiveBlock(static_cast<void*>(block), count * kElementSize);
    }

    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    /// The bytes of one element, which may itself be a pointer: a hashed map keeps its buckets so.
    static constexpr std::size_t kElementSize = sizeof(T); // NOLINT(bugprone-sizeof-expression): a pointer is meant
};

} // namespace engine::detail
