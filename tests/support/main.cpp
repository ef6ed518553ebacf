#include "engine/base/date_time.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/patience.h"
#include "engine/scene/world.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

// From the sanitizers' runtime, when the tests are built with one.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak)); // NOLINT(bugprone-reserved-identifier)

namespace {

/// Processor-seconds that one test may take before it counts as hung: several times what the longest takes. A test
/// waits on a virtual clock, so a hang spins and is caught here however busy the machine; CTest's time-out on the
/// machine's clock stays behind it, for a test stuck without spinning.
constexpr rlim_t kProcessorSecondsPerTest = 600;
/// How much longer than in play the waits on the machine's clock last: the servers' threads answer late, not never,
/// when the machine is busy.
constexpr double kPatience = 4;

/// Set for the handler, which may not allocate.
char runningTest[512] = "a test";

void OnProcessorTimeSpent(int)
{
    constexpr char kStart[] = "\nSpent its processor time, so taken as hung: ";
    (void)!write(STDERR_FILENO, kStart, sizeof kStart - 1);
    (void)!write(STDERR_FILENO, runningTest, std::strlen(runningTest));
    (void)!write(STDERR_FILENO, "\n", 1);
    if (__sanitizer_print_stack_trace)
        __sanitizer_print_stack_trace();
    _exit(EXIT_FAILURE);
}

double NumberFromEnvironment(const char* name, double otherwise)
{
    const char* text = std::getenv(name);
    const double value = text ? std::strtod(text, nullptr) : 0;
    return value > 0 ? value : otherwise;
}

/// Gives every test a fresh world, a virtual clock and folders of its own, whatever its fixture, and a budget of
/// processor time of its own within the process.
class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        std::snprintf(runningTest, sizeof runningTest, "%s.%s", test.test_suite_name(), test.name());
        _StartBudget();
        _folder.emplace();
        // Through the environment, so that it holds for a test that resets the world itself.
        setenv("XDG_DATA_HOME", (_folder->Path() / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (_folder->Path() / "cache").c_str(), 1);
        engine::Clock::UseVirtual(engine::DateTime{2026, 1, 15, 12, 0, 0});
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        engine::World::Reset();
        _folder.reset();
    }

    /// The limit counts from the process's start, so each test moves it to what has been spent so far plus its own.
    static void _StartBudget()
    {
        rusage used{};
        getrusage(RUSAGE_SELF, &used);
        const auto spent = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec);
        const auto budget = rlim_t(NumberFromEnvironment("ZANTO_TEST_CPU_SECONDS", double(kProcessorSecondsPerTest)));
        rlimit limit{};
        getrlimit(RLIMIT_CPU, &limit);
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? spent + budget : std::min(spent + budget, limit.rlim_max);
        setrlimit(RLIMIT_CPU, &limit);
    }

    std::optional<TemporaryFolder> _folder;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    engine::Log::PrintFrom(std::getenv("ZANTO_VERBOSE") ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::SetPatience(NumberFromEnvironment("ZANTO_PATIENCE", kPatience));
    std::signal(SIGXCPU, OnProcessorTimeSpent);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    return RUN_ALL_TESTS();
}
