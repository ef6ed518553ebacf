#include "bench/allocation_stacks.h"
#include "bench/bench.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDepth = 64;
/// Frames of the stack that are the counting itself: this file's function and operator new.
constexpr int kOwnFrames = 2;
constexpr size_t kSlots = 1 << 13;

struct Stack {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    size_t count = 0;
};

/// Filled inside operator new, so it cannot allocate: a fixed table, open addressing by the stack's hash.
Stack stacks[kSlots];
size_t dropped = 0;
thread_local bool inside = false;

size_t HashOf(void* const* frames, int depth)
{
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
        for (void* address : addresses) {
            std::getline(answers, function);
            std::getline(answers, place);
            std::string blank;
            std::getline(answers, blank);
            if (!function.empty() && function != "??")
                names[address] = function;
        }
    }
    std::remove(asked.c_str());
    std::remove((asked + ".names").c_str());
    return names;
}

} // namespace

void bench::detail::NoteAllocation()
{
    if (inside)
        return;
    inside = true;
    void* frames[kDepth + kOwnFrames];
    const int depth = std::max(0, backtrace(frames, kDepth + kOwnFrames) - kOwnFrames);
    void* const* own = frames + kOwnFrames;
    const size_t hash = HashOf(own, depth);
    for (size_t probe = 0; probe < kSlots; ++probe) {
        Stack& slot = stacks[(hash + probe) % kSlots];
        if (slot.count == 0) {
            std::copy_n(own, depth, slot.frames.begin());
            slot.depth = depth;
        } else if (slot.depth != depth || !std::equal(own, own + depth, slot.frames.begin())) {
            continue;
        }
        ++slot.count;
        inside = false;
        return;
    }
    ++dropped;
    inside = false;
}

bench::AllocationStacks::AllocationStacks()
{
    if (const char* wanted = std::getenv("ZANTO_BENCH_STACKS"))
        _shown = std::atoi(wanted);
    if (_shown <= 0)
        return;
    // The first stack walk loads the unwinder, which is no allocation of the work.
    void* warm[1];
    backtrace(warm, 1);
    std::fill(std::begin(stacks), std::end(stacks), Stack{});
    dropped = 0;
    detail::countingStacks = true;
}

bench::AllocationStacks::~AllocationStacks()
{
    if (_shown <= 0)
        return;
    detail::countingStacks = false;
    std::vector<const Stack*> found;
    std::vector<void*> addresses;
    for (const Stack& stack : stacks) {
        if (stack.count == 0)
            continue;
        found.push_back(&stack);
        addresses.insert(addresses.end(), stack.frames.begin(), stack.frames.begin() + stack.depth);
    }
    std::ranges::sort(addresses);
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const std::map<void*, std::string> names = Names(addresses);
    const auto isSandbox = [&](const Stack* stack) {
        return std::any_of(stack->frames.begin(), stack->frames.begin() + stack->depth,
                           [&](void* frame) { return names.at(frame).find("_PollSandbox") != std::string::npos; });
    };
    std::erase_if(found, isSandbox);
    std::ranges::sort(found, [](const Stack* a, const Stack* b) { return a->count > b->count; });
    size_t total = 0;
    for (const Stack* stack : found)
        total += stack->count;
    std::fprintf(stderr, "%zu allocations outside the sandbox's turns, from %zu stacks%s\n", total, found.size(),
                 dropped ? " (some stacks did not fit the table)" : "");
    for (size_t i = 0; i < found.size() && i < size_t(_shown); ++i) {
        std::fprintf(stderr, "\n%zu allocations:\n", found[i]->count);
        for (int frame = 0; frame < found[i]->depth; ++frame)
            std::fprintf(stderr, "    %s\n", names.at(found[i]->frames[frame]).c_str());
    }
}
