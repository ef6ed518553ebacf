#include "engine/base/date_time.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

/// Gives every test a fresh world, a virtual clock and folders of its own, whatever its fixture.
class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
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

    std::optional<TemporaryFolder> _folder;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    engine::Log::PrintFrom(std::getenv("ZANTO_VERBOSE") ? engine::LogLevel::Info : engine::LogLevel::Warning);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    return RUN_ALL_TESTS();
}
