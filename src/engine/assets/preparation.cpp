#include "engine/assets/preparation.h"

#include "engine/assets/bundle.h"
#include "engine/base/callback.h"
#include "engine/base/date_time.h"
#include "engine/base/global.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// One entry on its way. Whoever claims it first, a worker or the main thread that needs it now, does the work.
struct PreparedPicture {
    PreparedPicture(std::string bytes, Preparation::Work work) : bytes(std::move(bytes)), work(std::move(work)) {}

    void Decode()
    {
        if (claimed.exchange(true))
            return;
        try {
            promise.set_value(work(bytes));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }

    bool IsReady() const { return result.wait_for(std::chrono::seconds{0}) == std::future_status::ready; }

    /// A copy, since the bundle may close before a worker reaches it.
    const std::string bytes;
    const Preparation::Work work;
    std::atomic<bool> claimed = false;
    std::promise<std::shared_ptr<void>> promise;
    std::shared_future<std::shared_ptr<void>> result = promise.get_future().share();
};

namespace {

/// A few threads that decode pictures in the order they were asked for. A picture that nobody reached when the
/// world resets is left for whoever needs it.
class Workers {
public:
    Workers()
    {
        constexpr unsigned kMostThreads = 2;
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMostThreads);
        for (unsigned i = 0; i < count; ++i)
            _threads.emplace_back([this](std::stop_token stop) { _Work(stop); });
    }

    ~Workers()
    {
        for (std::jthread& thread : _threads)
            thread.request_stop();
        _wake.notify_all();
    }

    void Add(std::shared_ptr<PreparedPicture> picture)
    {
        {
            const std::scoped_lock lock{_mutex};
            _queue.push_back(std::move(picture));
        }
        _wake.notify_one();
    }

private:
    void _Work(const std::stop_token& stop)
    {
        while (true) {
            std::shared_ptr<PreparedPicture> picture;
            {
                std::unique_lock lock{_mutex};
                if (!_wake.wait(lock, stop, [this] { return !_queue.empty(); }))
                    return;
                picture = std::move(_queue.front());
                _queue.pop_front();
            }
            picture->Decode();
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::deque<std::shared_ptr<PreparedPicture>> _queue;
    std::vector<std::jthread> _threads; ///< Last, so that they stop before the queue goes.
};

/// Enough to prepare a lobby's worth of screens within a second of loading, and little enough per frame to go
/// unnoticed beside a loading screen.
constexpr size_t kTemplatesPerFrame = 4;

struct State {
    Workers workers;
    std::vector<std::shared_ptr<PreparedPicture>> pictures;
    std::deque<std::string> templates;
    bool building = false;
};

Global<State> state;
/// Not a Global: it is the application's, which outlasts a reset of the world.
bool picturesSeen = true;

void BuildSomeTemplates()
{
    State& now = *state;
    for (size_t built = 0; built < kTemplatesPerFrame && !now.templates.empty(); ++built) {
        const std::string name = std::move(now.templates.front());
        now.templates.pop_front();
        // With no one to see the screens, a template is built on first use instead. The queue still drains at the
        // same pace, so that a loading screen that waits on it takes the same frames either way.
        if (!picturesSeen)
            continue;
        // A broken template says so when it is built, here as much as on first use.
        Templates::Find(name);
    }
}

/// Set by static initialisers, so it outlasts every reset of the world.
std::map<std::string, Preparation::Work, std::less<>>& Works()
{
    static std::map<std::string, Preparation::Work, std::less<>> works;
    return works;
}

void ForgetReadyPictures()
{
    std::erase_if(state->pictures, [](const auto& picture) { return picture->IsReady(); });
}

} // namespace

void Preparation::Picture(const AssetEntry& entry)
{
    // Pictures that no one sees are decoded, if ever, when something asks for their pixels.
    const auto work = Works().find(entry.Kind());
    if (!picturesSeen || entry._picture || work == Works().end())
        return;
    if (std::ranges::any_of(entry._loaded, [](const auto& loaded) { return !loaded.second.expired(); }))
        return;
    entry._picture = std::make_shared<PreparedPicture>(entry.Bytes(), work->second);
    state->pictures.push_back(entry._picture);
    state->workers.Add(entry._picture);
}

void Preparation::Pictures(const Bundle& bundle)
{
    for (const AssetEntry& entry : bundle.Entries())
        Picture(entry);
}

void Preparation::Forget(const Bundle& bundle)
{
    // A worker that has one in hand finishes it for nothing.
    for (const AssetEntry& entry : bundle.Entries())
        if (const std::shared_ptr<PreparedPicture> picture = std::exchange(entry._picture, nullptr))
            std::erase(state->pictures, picture);
}

void Preparation::Template(std::string name)
{
    State& now = *state;
    now.templates.push_back(std::move(name));
    if (!std::exchange(now.building, true))
        World::On(Phase::EndOfFrame).Add(Unowned{&BuildSomeTemplates});
}

bool Preparation::IsDone()
{
    if (Clock::IsVirtual()) {
        // Rather than only wait, this thread decodes what no worker has reached, from the last asked for, where the
        // workers come to last.
        for (auto picture = state->pictures.rbegin(); picture != state->pictures.rend(); ++picture)
            (*picture)->Decode();
        for (const auto& picture : state->pictures)
            picture->result.wait();
    }
    return Remaining() == 0;
}

size_t Preparation::Remaining()
{
    ForgetReadyPictures();
    return state->pictures.size() + state->templates.size();
}

bool Preparation::ArePicturesSeen()
{
    return picturesSeen;
}

void Preparation::SetPicturesSeen(bool seen)
{
    picturesSeen = seen;
}

bool Preparation::SetWork(std::string kind, Work work)
{
    Works()[std::move(kind)] = std::move(work);
    return true;
}

std::shared_ptr<void> Preparation::Take(const AssetEntry& entry)
{
    const std::shared_ptr<PreparedPicture> picture = std::exchange(entry._picture, nullptr);
    if (!picture)
        return nullptr;
    picture->Decode();
    std::erase(state->pictures, picture);
    try {
        return picture->result.get();
    } catch (...) {
        // Done afresh by the caller, which reports what is wrong.
        return nullptr;
    }
}

} // namespace engine
