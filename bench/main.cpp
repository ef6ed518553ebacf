#include "bench/bench.h"

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "support/temporary_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

constexpr int kRounds = 5;
constexpr double kSecondsPerRound = 0.15;

thread_local size_t allocations = 0;

std::map<std::string, double (*)()>& Benchmarks()
{
    static std::map<std::string, double (*)()> benchmarks;
    return benchmarks;
}

struct BestRound : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                seconds = std::min(seconds, run.cpu_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    double seconds = std::numeric_limits<double>::infinity();
};

} // namespace

#if !__has_feature(address_sanitizer)
void* operator new(size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc{};
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}
#endif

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
    benchmark::RegisterBenchmark("work", repeat)->MinTime(kSecondsPerRound)->Repetitions(kRounds);
    BestRound best;
    benchmark::RunSpecifiedBenchmarks(&best);
    benchmark::ClearRegisteredBenchmarks();
    return best.seconds;
}

size_t bench::Allocations()
{
    return allocations;
}

int main(int argc, char** argv)
{
    const std::string wanted = argc > 1 ? argv[1] : "";
    engine::Log::PrintFrom(engine::LogLevel::Error);

    bool found = false;
    for (const auto& [name, measure] : Benchmarks()) {
        if (!name.starts_with(wanted))
            continue;
        found = true;
        const TemporaryFolder folder;
        engine::Folders::Override(folder.Path());
        engine::Clock::UseVirtual(engine::DateTime{2026, 1, 15, 12, 0, 0});
        std::printf("%s %.3g\n", name.c_str(), measure());
        std::fflush(stdout);
        engine::World::Reset();
    }
    if (!found)
        std::fprintf(stderr, "No benchmark is named %s\n", wanted.c_str());
    return found ? 0 : 2;
}
