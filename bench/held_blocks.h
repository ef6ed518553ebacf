#pragma once

#include "engine/base/spare_blocks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace bench {

/// While one lives, follows the engine's small blocks that this thread takes and gives back, the client's apart from
/// those of the sandbox's turns (while `inSandbox` says so), window by window. With the environment's
/// ZANTO_BENCH_HELD giving a number, the end of each window prints that many of the stacks that took the client's
/// blocks that are still held, each with how many more it holds than at the end of the window before:
/// `ZANTO_BENCH_HELD=10 scripts/bench battle-late-allocations`.
class HeldBlocks : engine::BlockWatch {
public:
    struct Side {
        size_t taken = 0;        ///< In the window.
        size_t givenBack = 0;    ///< In the window, of the blocks followed.
        size_t held = 0;         ///< At the window's end, of all those taken since the watch began.
        size_t heldOfWindow = 0; ///< At the window's end, of those taken in the window.
    };
    struct Window {
        Side client;
        Side sandbox;
    };

    explicit HeldBlocks(std::function<bool()> inSandbox);
    ~HeldBlocks() override;

    /// What the window that ends now did, and the start of the next.
    Window EndWindow();
    /// How many blocks it could not follow, as its table was full.
    size_t Unfollowed() const { return _unfollowed; }
    /// The fewest spare blocks for a taker of `size` bytes, up to 1024, that any take since the watch began left.
    size_t LowestSpare(size_t size) const { return _lowestSpare.at(_SizeClass(size)); }

private:
    struct Entry {
        void* block = nullptr;
        uint32_t window = 0;
        uint32_t stack = 0;
        bool sandbox = false;
    };

    void Taken(void* block, size_t size) override;
    void Given(void* block, size_t size) override;

    /// The engine keeps its blocks in sizes of 32 bytes.
    static size_t _SizeClass(size_t size) { return (size - 1) / 32; }
    size_t _Find(void* block) const;
    void _Remove(size_t place);

    std::function<bool()> _inSandbox;
    Entry* _entries = nullptr;
    size_t _followed = 0;
    size_t _unfollowed = 0;
    uint32_t _window = 0;
    Window _figures;
    int _stacksShown = 0;
    std::array<size_t, 32> _lowestSpare;
};

} // namespace bench
