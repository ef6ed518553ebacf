#pragma once

#include <array>
#include <cstddef>

namespace bench::detail {

/// Stacks of this thread, counted by where they were walked from. The table is fixed, so that counting allocates
/// nothing: it is done inside operator new and while the engine hands out its blocks.
class StackTable {
public:
    static constexpr size_t kNone = size_t(-1);

    /// Walks this thread's stack, leaving out the `own` innermost frames, and adds one to its count. Gives its place
    /// in the table, or kNone when the table is full.
    size_t Note(int own);
    void Uncount(size_t place);
    void Clear();

    /// Prints to the error output the `shown` most counted stacks, leaving out those of the sandbox's turns, after a
    /// line that gives their total: "N `what` outside the sandbox's turns, from M stacks". With `growth`, those that
    /// grew most since the last print come first, each with how much.
    void Print(int shown, const char* what, bool growth = false);

private:
    static constexpr int kDepth = 64;
    static constexpr size_t kSlots = 1 << 13;

    struct Stack {
        std::array<void*, kDepth> frames{};
        int depth = 0;
        size_t count = 0;
        size_t printed = 0; ///< The count at the last print.
    };

    std::array<Stack, kSlots> _stacks{};
    size_t _dropped = 0;
};

} // namespace bench::detail
