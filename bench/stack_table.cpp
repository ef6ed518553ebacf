/*
 * Counts call stacks in a fixed hash table and prints the most frequent ones by function name.
 * Note finds or claims a slot for the current stack and gives its index, which Uncount later takes
 * to lower that count again. Print gathers the slots in use, names their addresses through an
 * outside tool, drops the sandbox's stacks, sorts the rest and prints them, then records the
 * counts from which the next growth is measured.
 */
#include "bench/stack_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

/// The frame of StackTable::Note itself.
constexpr int kNoteFrame = 1;
/// At most this many frames of the caller's own are left out.
constexpr int kMostLeftOut = 8;

size_t HashOf(void* const* frames, int depth)
{
    // An FNV-style fold of whole addresses, so the order of the frames matters. Two stacks may
    // still share a hash, which is why Note compares the frames too.
    size_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<size_t>(frames[i])) * 1099511628211ull;
    return hash;
}

/// Names for the return addresses, by the symbolizer of the tool chain, or the addresses themselves without it.
std::map<void*, std::string> Names(const std::vector<void*>& addresses)
{
    std::map<void*, std::string> names;
    const std::string asked =
        (std::filesystem::temp_directory_path() / ("zanto-bench-stacks-" + std::to_string(getpid()))).string();
    {
        // The inner scope closes the stream, so that the questions are written out before the tool
        // reads them.
        std::ofstream questions{asked};
        for (void* address : addresses) {
            Dl_info info{};
            const bool known = dladdr(address, &info) != 0 && info.dli_fname;
            names[address] = known ? info.dli_fname : "?";
            // A return address is past its call; one back is inside it.
            const auto offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
            questions << (known ? info.dli_fname : "?") << " 0x" << std::hex << offset << "\n";
        }
    }
    const std::string command =
        "llvm-symbolizer --demangle --no-inlines < " + asked + " > " + asked + ".names 2>/dev/null";
    if (std::system(command.c_str()) == 0) {
        std::ifstream answers{asked + ".names"};
        std::string function;
        std::string place;
        // With inlined frames off, each question gets three lines: function, place and a blank
        // one. Answers carry no address here, so this loop must follow the order in which the
        // questions were written.
        for (void* address : addresses) {
            std::getline(answers, function);
            std::getline(answers, place);
            std::string blank;
            std::getline(answers, blank);
            // For an unknown function the module's path, set above, stays as the name.
            if (!function.empty() && function != "??")
                names[address] = function;
        }
    }
    std::remove(asked.c_str());
    std::remove((asked + ".names").c_str());
    return names;
}

} // namespace

size_t bench::detail::StackTable::Note(int own)
{
    void* frames[kDepth + kNoteFrame + kMostLeftOut];
    // With `own` 2, three frames are skipped: up to 67 are walked and 64 kept. Capping `own` at 8
    // holds the walk to 73, the size of the array.
    const int skipped = std::min(own, kMostLeftOut) + kNoteFrame;
    const int depth = std::max(0, backtrace(frames, kDepth + skipped) - skipped);
    void* const* walked = frames + skipped;
    const size_t hash = HashOf(walked, depth);
    // Linear probing, wrapping at the end of the table; only a stack that finds neither its own
    // slot nor a free one is dropped.
    for (size_t probe = 0; probe < kSlots; ++probe) {
        const size_t place = (hash + probe) % kSlots;
        Stack& slot = _stacks[place];
        // An uncounted stack keeps its depth and thereby its slot, so probes that once passed over
        // it still reach the stacks behind it.
        if (slot.count == 0 && slot.depth == 0) {
            std::copy_n(walked, depth, slot.frames.begin());
            slot.depth = depth;
        } else if (slot.depth != depth || !std::equal(walked, walked + depth, slot.frames.begin())) {
            continue;
        }
        ++slot.count;
        return place;
    }
    ++_dropped;
    return kNone;
}

// Does nothing for kNone, which Note gives when the table is full, or for a count already at zero.
void bench::detail::StackTable::Uncount(size_t place)
{
    if (place != kNone && _stacks[place].count > 0)
        --_stacks[place].count;
}

// Frees every slot, so a place given before this may afterwards belong to another stack.
void bench::detail::StackTable::Clear()
{
    std::ranges::fill(_stacks, Stack{});
    _dropped = 0;
}

void bench::detail::StackTable::Print(int shown, const char* what, bool growth)
{
    std::vector<Stack*> found;
    std::vector<void*> addresses;
    for (Stack& stack : _stacks) {
        if (stack.count == 0)
            continue;
        found.push_back(&stack);
        addresses.insert(addresses.end(), stack.frames.begin(), stack.frames.begin() + stack.depth);
    }
    std::ranges::sort(addresses);
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const std::map<void*, std::string> names = Names(addresses);
    std::erase_if(found, [&](Stack* stack) {
        return std::any_of(stack->frames.begin(), stack->frames.begin() + stack->depth,
                           [&](void* frame) { return names.at(frame).find("_PollSandbox") != std::string::npos; });
    });
    // Those that grew most first, when growth is asked for.
    const auto grown = [growth](const Stack* stack) {
        // Signed, since uncounting can shrink a stack: 3 now after 5 at the last print is -2,
        // which unsigned would sort first.
        return growth ? std::ptrdiff_t(stack->count) - std::ptrdiff_t(stack->printed) : 0;
    };
    std::ranges::sort(found, [&](const Stack* a, const Stack* b) {
        return grown(a) != grown(b) ? grown(a) > grown(b) : a->count > b->count;
    });
    size_t total = 0;
    for (const Stack* stack : found)
        total += stack->count;
    std::fprintf(stderr, "%zu %s outside the sandbox's turns, from %zu stacks%s\n", total, what, found.size(),
                 _dropped ? " (some stacks did not fit the table)" : "");
    for (size_t i = 0; i < found.size() && i < size_t(shown); ++i) {
        if (growth)
            std::fprintf(stderr, "\n%zu %s (%+td):\n", found[i]->count, what,
                         std::ptrdiff_t(found[i]->count) - std::ptrdiff_t(found[i]->printed));
        else
            std::fprintf(stderr, "\n%zu %s:\n", found[i]->count, what);
        for (int frame = 0; frame < found[i]->depth; ++frame)
            std::fprintf(stderr, "    %s\n", names.at(found[i]->frames[frame]).c_str());
    }
    // Must follow the printing, which still needs the old values; stacks that were filtered out or
    // not shown are updated too.
    for (Stack& stack : _stacks)
        stack.printed = stack.count;
}
