#include "bench/held_blocks.h"

#include "bench/stack_table.h"

#include <algorithm>
#include <cstdlib>
#include <execinfo.h>
#include <new>

namespace {

/// A power of two, well over the blocks that a battle's objects hold at once.
constexpr size_t kSlots = size_t{1} << 20;
/// Beyond this many followed at once, probes grow long; later takes go unfollowed.
constexpr size_t kMostFollowed = kSlots / 4 * 3;
/// Frames of the stack that are the watching itself: Taken and the engine's TakeBlock.
constexpr int kOwnFrames = 2;

bench::detail::StackTable takers;

size_t SlotOf(const void* block)
{
    // Blocks are aligned; the low bits say nothing.
    return (reinterpret_cast<uintptr_t>(block) >> 4) * 0x9E3779B97F4A7C15ull >> 44 & (kSlots - 1);
}

} // namespace

bench::HeldBlocks::HeldBlocks(std::function<bool()> inSandbox) : _inSandbox{std::move(inSandbox)}
{
    // Not through operator new, which the benchmarks count.
    _entries = static_cast<Entry*>(std::calloc(kSlots, sizeof(Entry)));
    if (!_entries)
        throw std::bad_alloc{};
    for (size_t sizeClass = 0; sizeClass < _lowestSpare.size(); ++sizeClass)
        _lowestSpare[sizeClass] = engine::SpareBlocksFor((sizeClass + 1) * 32);
    if (const char* wanted = std::getenv("ZANTO_BENCH_HELD"))
        _stacksShown = std::atoi(wanted);
    if (_stacksShown > 0) {
        // The first stack walk loads the unwinder.
        void* warm[1];
        backtrace(warm, 1);
        takers.Clear();
    }
}

bench::HeldBlocks::~HeldBlocks()
{
    std::free(_entries);
}

size_t bench::HeldBlocks::_Find(void* block) const
{
    size_t place = SlotOf(block);
    while (_entries[place].block && _entries[place].block != block)
        place = (place + 1) & (kSlots - 1);
    return place;
}

void bench::HeldBlocks::_Remove(size_t place)
{
    // Moves back each later entry of the run that the empty slot would cut off from its own slot.
    size_t empty = place;
    for (size_t next = (place + 1) & (kSlots - 1); _entries[next].block; next = (next + 1) & (kSlots - 1)) {
        const size_t home = SlotOf(_entries[next].block);
        const bool reachable = ((next - home) & (kSlots - 1)) >= ((next - empty) & (kSlots - 1));
        if (reachable) {
            _entries[empty] = _entries[next];
            empty = next;
        }
    }
    _entries[empty] = Entry{};
    --_followed;
}

void bench::HeldBlocks::Taken(void* block, size_t size)
{
    if (size > 0 && _SizeClass(size) < _lowestSpare.size()) {
        size_t& lowest = _lowestSpare[_SizeClass(size)];
        lowest = std::min(lowest, engine::SpareBlocksFor(size));
    }
    const bool sandbox = _inSandbox();
    Side& side = sandbox ? _figures.sandbox : _figures.client;
    ++side.taken;
    if (_followed >= kMostFollowed) {
        ++_unfollowed;
        return;
    }
    const size_t place = _Find(block);
    if (_entries[place].block)
        return; // Only a block freed past the engine's blocks could come back so; it stays followed as it was.
    const size_t stack = _stacksShown > 0 && !sandbox ? takers.Note(kOwnFrames) : detail::StackTable::kNone;
    _entries[place] = {.block = block, .window = _window, .stack = uint32_t(stack), .sandbox = sandbox};
    ++_followed;
    ++side.held;
    ++side.heldOfWindow;
}

void bench::HeldBlocks::Given(void* block, size_t)
{
    const size_t place = _Find(block);
    const Entry entry = _entries[place];
    if (!entry.block)
        return;
    Side& side = entry.sandbox ? _figures.sandbox : _figures.client;
    ++side.givenBack;
    --side.held;
    if (entry.window == _window)
        --side.heldOfWindow;
    if (entry.stack != uint32_t(detail::StackTable::kNone))
        takers.Uncount(entry.stack);
    _Remove(place);
}

bench::HeldBlocks::Window bench::HeldBlocks::EndWindow()
{
    const Window ended = _figures;
    if (_stacksShown > 0) {
        std::fprintf(stderr, "Blocks held at the end of the window, by the stacks that took them:\n");
        takers.Print(_stacksShown, "blocks", true);
    }
    ++_window;
    for (Side* side : {&_figures.client, &_figures.sandbox})
        *side = {.held = side->held};
    return ended;
}
