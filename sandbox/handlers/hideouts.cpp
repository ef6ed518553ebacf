// The player's choice of hideout.

#include "sandbox/handler.h"

namespace sandbox {

SANDBOX_HANDLER(CHANGE_AGIT)
{
    const Row& hideout = call.tables["agit"].Get(call.Number("agit_master_id"));
    Account& me = call.Me();
    // The test uses `highestLeague`, not `league`, so a hideout's unlocking does not depend on the
    // player's `league` value.
    Require(hideout.Number("UnlockLeague") <= me.highestLeague, "That hideout opens in a higher league.");
    me.hideout = hideout.Number("ID");
}

} // namespace sandbox
