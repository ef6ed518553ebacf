/*
 * Keeps its object inactive from creation and, on request, decides whether a test match starts.
 */
#include "tools/battle_test/pve_test.h"

#include "engine/device/input.h"
#include "net/web/requests/battle_requests.h"
#include "tools/battle_test/match_test_data.h"

ENGINE_REGISTER(PVETest)

void PVETest::OnCreate()
{
    GetObject().SetActive(false);
}

bool PVETest::StartAITestPlay()
{
    if (matchID == 0 && !localMatchData)
        return false;
    // Cleared before the key is looked at, so a call without Control ends an earlier test.
    enableTest = false;
    if (!engine::Input::IsHeld(engine::Key::LeftControl))
        return false;
    enableTest = true;
    WAS_GET_AI_BOT_INFO::Create().Send(true);
    return true;
}
