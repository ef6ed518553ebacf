/*
 * Keeps the table of benchmarks, counts allocations by replacing operator new, and runs what the
 * command line names. Benchmarks enter the table through Add during static initialisation, before
 * main walks it. With no argument, main starts a child process of this same program for each
 * benchmark; the child prints its name and figure to a pipe, and the parent parses that line and
 * prints it again. An environment variable tells a child which benchmark it is for, which also
 * keeps it from starting further children.
 */
#include "bench/allocation_stacks.h"
#include "bench/bench.h"

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "support/player.h"
#include "support/temporary_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRounds = 5;
/// Names the benchmark that a process was started for.
constexpr const char* kOwnProcess = "ZANTO_BENCH_OWN_PROCESS";
constexpr double kSecondsPerRound = 0.15;

// One count per thread, so operator new needs no lock and work on other threads does not show in a
// benchmark's figure.
thread_local size_t allocations = 0;

// A static inside a function, so that the map exists whichever source file registers first. Being
// a map, it also runs the benchmarks in order of name.
std::map<std::string, double (*)()>& Benchmarks()
{
    static std::map<std::string, double (*)()> benchmarks;
    return benchmarks;
}

// Prints nothing and keeps the least processor time per iteration over the repetitions.
struct BestRound : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Repetitions also report aggregates such as the mean and the deviation, which are not
            // times of a round.
            if (run.run_type == Run::RT_Iteration)
                seconds = std::min(seconds, run.cpu_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    double seconds = std::numeric_limits<double>::infinity();
};

} // namespace

#if !__has_feature(address_sanitizer)
// Uses malloc, since allocating through new here would call itself. Builds with the address
// sanitizer leave these operators out, and there the count stays 0.
void* operator new(size_t size)
{
    ++allocations;
    if (bench::detail::countingStacks)
        bench::detail::NoteAllocation();
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc{};
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

// The sized form must be replaced as well, as the compiler may call either for memory that came
// from malloc.
void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}
#endif

// A name already in the table keeps its first function, and the answer is false.
bool bench::Add(const char* name, double (*measure)())
{
    return Benchmarks().emplace(name, measure).second;
}

double bench::Seconds(const std::function<void()>& work)
{
    const auto repeat = [&](benchmark::State& state) {
        for (auto _ : state)
            work();
    };
    // The library picks the number of iterations, so `work` must bear being called any number of
    // times.
    benchmark::RegisterBenchmark("work", repeat)->MinTime(kSecondsPerRound)->Repetitions(kRounds);
    BestRound best;
    benchmark::RunSpecifiedBenchmarks(&best);
    // Otherwise the next call of Seconds would run this work again, through a reference that is no
    // longer valid.
    benchmark::ClearRegisteredBenchmarks();
    return best.seconds;
}

// Measures wall time, where Seconds takes processor time. `runs` must be above 0, as it divides:
// 600 calls that take 0.3 s together give 0.0005 s.
double bench::SecondsBetween(const std::function<void()>& timed, const std::function<void()>& between, int runs)
{
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < kRounds; ++round) {
        std::chrono::steady_clock::duration spent{};
        for (int i = 0; i < runs; ++i) {
            const auto start = std::chrono::steady_clock::now();
            timed();
            spent += std::chrono::steady_clock::now() - start;
            between();
        }
        best = std::min(best, std::chrono::duration<double>(spent).count() / runs);
    }
    return best;
}

void bench::TimeClientLogic(Player& player, std::function<double()> sandboxSeconds, std::function<void(double)> each)
{
    // Shared by the two hooks, which outlive this call: one notes the sandbox's count as a frame
    // starts, the other subtracts it. A frame of 0.010 s in which the count goes from 2.000 to
    // 2.004 gives 0.006. An earlier eachFrame is kept and called; an earlier afterFrame is
    // replaced.
    const auto sandboxBefore = std::make_shared<double>(0);
    player.eachFrame = [earlier = std::move(player.eachFrame), sandboxSeconds, sandboxBefore] {
        if (earlier)
            earlier();
        *sandboxBefore = sandboxSeconds();
    };
    player.afterFrame = [sandboxSeconds, sandboxBefore, each = std::move(each)](double seconds) {
        each(seconds - (sandboxSeconds() - *sandboxBefore));
    };
}

double bench::PercentOfAFrame(double seconds)
{
    constexpr double kFrameAt60 = 1.0 / 60;
    return 100 * seconds / kFrameAt60;
}

double bench::Percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        throw std::runtime_error("No values to take a percentile of");
    // Of 200 values, 99 percent gives index 198, the second largest. The bound matters at 100
    // percent, where the index would be one past the end.
    const size_t at = std::min(values.size() - 1, size_t(double(values.size()) * percent / 100));
    std::ranges::nth_element(values, values.begin() + ptrdiff_t(at));
    return values[at];
}

double bench::ReadySeconds()
{
    // Kept open, so that a look costs one read: the system writes the file anew for each.
    thread_local const int schedule = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    std::array<char, 128> text{};
    // Reads from offset 0 each time, and one byte less than the array holds, so that the text ends
    // in a zero for sscanf.
    const ssize_t size = schedule < 0 ? -1 : pread(schedule, text.data(), text.size() - 1, 0);
    // The processor time so far, then the time spent waiting for a processor, both in nanoseconds.
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    if (size <= 0 || std::sscanf(text.data(), "%llu %llu", &running, &waiting) != 2)
        throw std::runtime_error("The system does not say how long this thread has waited to run");
    return double(waiting) * 1e-9;
}

double bench::PeakResidentMegabytes()
{
    std::ifstream status{"/proc/self/status"};
    for (std::string line; std::getline(status, line);) {
        // The system gives this in kB: 204800 becomes 200. The number's parsing skips the blanks
        // before it and stops at the unit.
        if (line.starts_with("VmHWM:"))
            return double(std::stoull(line.substr(6))) / 1024;
    }
    throw std::runtime_error("The system does not say how much memory this process has held");
}

size_t bench::LiveObjects()
{
    engine::World::FreeDestroyed();
    return engine::Object::LiveCount();
}

size_t bench::Allocations()
{
    return allocations;
}

std::optional<double> bench::InOwnProcess(const char* name)
{
    // The child gets nothing here and goes on to measure; without this it would start a child in
    // its turn.
    if (const char* startedFor = std::getenv(kOwnProcess); startedFor && std::string_view{startedFor} == name)
        return std::nullopt;

    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("Cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes into the pipe, while its error output stays that of the
    // parent.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string program = "/proc/self/exe";
    std::string wanted = name;
    char* arguments[] = {program.data(), wanted.data(), nullptr};
    // Set just for the spawn, which hands the child the environment; left in place, it would make
    // this process take itself for a child.
    setenv(kOwnProcess, name, 1);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    unsetenv(kOwnProcess);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, the reading below would never meet the end of the pipe.
    close(output[1]);
    if (failed != 0) {
        close(output[0]);
        throw std::runtime_error("Cannot start another process of the benchmarks");
    }

    std::string printed;
    char chunk[256];
    // Read to the end before waiting: a child that filled the pipe would block, and the wait with
    // it.
    for (ssize_t read = 0; (read = ::read(output[0], chunk, sizeof chunk)) > 0;)
        printed.append(chunk, size_t(read));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string prefix = std::string{name} + " ";
    // The output must begin with the name and a space, as main prints it: "lobby-memory 512" gives
    // 512.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !printed.starts_with(prefix))
        throw std::runtime_error("The benchmark's own process failed: " + printed);
    return std::stod(printed.substr(prefix.size()));
}

namespace {

/// Measures a benchmark in a folder of its own, on the virtual clock.
double Measure(double (*measure)())
{
    const TemporaryFolder folder;
    // Through the environment, so that it holds for a benchmark that resets the world, as a relaunch does.
    setenv("XDG_DATA_HOME", (folder.Path() / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder.Path() / "cache").c_str(), 1);
    engine::Clock::UseVirtual(engine::DateTime{2026, 1, 15, 12, 0, 0});
    const double figure = measure();
    // Before the folder goes out of scope, as the world may still use it.
    engine::World::Reset();
    return figure;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string wanted = argc > 1 ? argv[1] : "";
    engine::Log::PrintFrom(engine::LogLevel::Error);

    // A whole run measures each benchmark in a process of its own, as a run named for one does, so that what the
    // others left behind (memory, caches, threads, a heap cut into pieces) weighs on none; a process started for one
    // measures only that one.
    const char* startedFor = std::getenv(kOwnProcess);
    const bool whole = argc < 2 && !startedFor;
    bool found = false;
    bool failed = false;
    for (const auto& [name, measure] : Benchmarks()) {
        // A child matches its name exactly, a command line by prefix: "lobby" picks lobby-frame,
        // lobby-leak and lobby-memory, and an empty one picks all.
        if (startedFor ? name != startedFor : !name.starts_with(wanted))
            continue;
        found = true;
        // One that cannot run says why and leaves the others to run.
        try {
            // The dereference holds because `whole` requires the variable to be unset, so
            // InOwnProcess returns a figure or throws.
            std::printf("%s %.3g\n", name.c_str(), whole ? *bench::InOwnProcess(name.c_str()) : Measure(measure));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s failed: %s\n", name.c_str(), error.what());
            failed = true;
        }
        std::fflush(stdout);
    }
    if (!found)
        std::fprintf(stderr, "No benchmark is named %s\n", startedFor ? startedFor : wanted.c_str());
    // 2 when nothing matched, 1 when a benchmark failed, else 0; a parent takes anything but 0 as
    // failure.
    return !found ? 2 : failed ? 1 : 0;
}
