#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class Player;

/// Defines a benchmark: a function that returns its one figure. `BENCH("frame-dispatch") { return Ratio(a, b); }`
#define BENCH(name) BENCH_DETAIL(name, __LINE__)
#define BENCH_DETAIL(name, line) BENCH_DETAIL_AT(name, line)
#define BENCH_DETAIL_AT(name, line)                                       \
    static double Measure##line();                                        \
    static const bool registered##line = bench::Add(name, Measure##line); \
    static double Measure##line()

namespace bench {

bool Add(const char* name, double (*measure)());

/// The processor seconds that one call takes: the best of several rounds, each of as many calls as fill a moment.
double Seconds(const std::function<void()>& work);

/// The least time that one call of `timed` takes over `runs` calls a round, `between` run after each call and not
/// counted: for work whose calls leave something that the next must not meet.
double SecondsBetween(const std::function<void()>& timed, const std::function<void()>& between, int runs);

/// How many times longer `work` takes than `baseline`.
inline double Ratio(const std::function<void()>& work, const std::function<void()>& baseline)
{
    return Seconds(work) / Seconds(baseline);
}

/// Seconds in hundredths of a frame at 60 Hz.
double PercentOfAFrame(double seconds);

/// Hooks the player's frames so that `each` is given, after every frame, the seconds of the client's own logic in it:
/// what `sandboxSeconds` counts meanwhile, the sandbox's turns on this thread that stand in for the servers, is left
/// out. A hook on the start of a frame set before this runs first.
void TimeClientLogic(Player& player, std::function<double()> sandboxSeconds, std::function<void(double)> each);

/// The value that `percent` of the values do not exceed.
double Percentile(std::vector<double> values, double percent);

/// How long this thread has stood ready to run while the processors ran other work, in seconds: what a busy machine
/// adds to the wall time of what the thread does.
double ReadySeconds();

/// This process's most resident memory so far, in MB.
double PeakResidentMegabytes();

/// How often this thread has called operator new so far.
size_t Allocations();

/// The engine objects alive, once what was destroyed and still waits to be freed is freed. Between frames.
size_t LiveObjects();

/// While one lives, and the environment's ZANTO_BENCH_STACKS gives a number, this thread's allocations are counted by
/// the stack that made them; as it goes it prints that many of the most frequent stacks to the error output, leaving
/// out those of the sandbox's turns. `ZANTO_BENCH_STACKS=10 scripts/bench battle-frame-allocations`.
class AllocationStacks {
public:
    AllocationStacks();
    ~AllocationStacks();
    AllocationStacks(const AllocationStacks&) = delete;
    AllocationStacks& operator=(const AllocationStacks&) = delete;

private:
    int _shown = 0;
};

/// Runs the benchmark of that name in a new process of this program, for figures of the whole process that what
/// the others left behind would spoil, and gives its figure. In that process it gives nothing, so that the benchmark
/// goes on to measure. Throws when the new process fails.
std::optional<double> InOwnProcess(const char* name);

} // namespace bench
