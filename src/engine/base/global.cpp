#include "engine/base/global.h"

#include <vector>

namespace engine {
namespace {

struct LiveGlobal {
    void* global;
    void (*drop)(void*);
};

std::vector<LiveGlobal>& LiveGlobals()
{
    static auto& globals = *new std::vector<LiveGlobal>;
    return globals;
}

} // namespace

void detail::DropOnReset(void* global, void (*drop)(void*))
{
    LiveGlobals().push_back({global, drop});
}

void ResetGlobals()
{
    // A destructor may bring another global back to life, so the list is read anew each time.
    while (!LiveGlobals().empty()) {
        const LiveGlobal newest = LiveGlobals().back();
        LiveGlobals().pop_back();
        newest.drop(newest.global);
    }
}

} // namespace engine
