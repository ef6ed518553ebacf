#include "sandbox/handler.h"

namespace sandbox {

namespace {

/// Progress is never lost: starting a cleared tutorial again leaves it cleared.
void Advance(Call& call, uint32_t status)
{
    Tutorial& tutorial = Obtain(call.Me().tutorials, call.Number("tutorial_master_id"));
    tutorial.status = std::max(tutorial.status, status);
    call.Include("tutorial");
}

} // namespace

SANDBOX_HANDLER(START_TUTORIAL)
{
    Advance(call, Tutorial::kPlaying);
}

SANDBOX_HANDLER(END_TUTORIAL)
{
    Advance(call, Tutorial::kCleared);
}

} // namespace sandbox
