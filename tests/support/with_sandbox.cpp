/*
 * Joins the client to a sandbox that runs beside it: the sandbox gets its turns from a hook at the
 * end of each frame and from the network code while it waits. LogIn sends its requests and runs
 * frames until their callbacks come. The destructor weighs the logged errors against the expected
 * ones before it resets the world.
 */
#include "support/with_sandbox.h"

#include "core/radio_station.h"
#include "core/settings.h"
#include "data/master/master_data_manager.h"
#include "engine/base/text.h"
#include "engine/net/http.h"
#include "net/battle/game_network.h"
#include "net/web/requests/account_requests.h"
#include "net/web/requests/server_requests.h"
#include "support/frames.h"

#include <utility>

namespace {

/// Runs frames until the callback that `start` is given has been called.
void RunUntilDone(const char* what, const std::function<void(Callback<>)>& start)
{
    // At most 600 frames are run. The flag is looked at before the count, so a callback in the
    // 600th frame still succeeds.
    constexpr int kPatience = 600;
    // Shared with the callback, so that a call after the throw still finds a live flag.
    const auto done = Make<bool>(false);
    start(Unowned([done] { *done = true; }));
    for (int frame = 0; !*done; ++frame) {
        if (frame == kPatience)
            throw std::runtime_error(Format("{0} did not succeed", what));
        RunFrames();
    }
}

} // namespace

WithSandbox::WithSandbox(engine::Path content) : sandbox({.data = _sandboxData.Path(), .content = std::move(content)})
{
    ConnectToSandbox();
}

WithSandbox::~WithSandbox()
{
    std::vector<std::string> errors = log.TakeErrors();
    for (const std::string& expected : _expectedErrors)
        EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(expected)));
    // Erased in a second pass, so that one error can meet two expectations that both match it.
    for (const std::string& expected : _expectedErrors)
        std::erase_if(errors, [&](const std::string& error) { return engine::Contains(error, expected); });
    EXPECT_THAT(errors, testing::IsEmpty()) << "Errors were logged that the test did not expect.";

    // The client goes first: it holds on to the sandbox.
    engine::World::Reset();
}

void WithSandbox::ConnectToSandbox()
{
    for (const auto& [name, value] : sandbox.SettingsForClient())
        Settings::Current().Set(name, value);

    sandbox.clock.Follow(DateTime::UtcNow());
    engine::World::On(engine::Phase::EndOfFrame).Add(Unowned([this] {
        sandbox.clock.Follow(DateTime::UtcNow());
        _PollSandbox();
    }));
    engine::Http::SetHoldCheck([this](int port) { return sandbox.web.IsHolding(port); });
    GameNetwork::SetWhileWaiting([this] { _PollSandbox(); }, [this] { return sandbox.HoldsBack(); });
}

void WithSandbox::_PollSandbox()
{
    const double start = ThreadSeconds();
    const size_t allocated = countAllocations ? countAllocations() : 0;
    // The former value is put back rather than false, so that a nested turn does not end the mark
    // of the outer one.
    const bool outer = std::exchange(_inSandboxTurn, true);
    sandbox.Poll();
    _inSandboxTurn = outer;
    _sandboxSeconds += ThreadSeconds() - start;
    if (countAllocations)
        _sandboxAllocations += countAllocations() - allocated;
}

void WithSandbox::LogIn()
{
    sandbox.Account();
    RunUntilDone("Loading the master data", [](Callback<> done) {
        // The listener is added before the request goes out, so that it is there when loading
        // ends.
        MasterObject::MasterDataManager::Instance()->CallBackLoadMasterDataEnd.Add(done);
        WAS_GET_SERVER_INFO::Create().Send(false);
    });
    RunUntilDone("The login", [](Callback<> done) { WAS_LOGIN::Create().OnSuccess(Unowned(done)).Send(false); });
    RadioStation::UserDataLoaded();
}
