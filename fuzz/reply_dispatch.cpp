/*
 * Feeds the fuzzer's bytes, as the reply text of a battle-result request, through the default
 * reply reader, then asks the local user data what screens ask of it. The temporary folder is made
 * once and serves every run.
 */
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "net/web/local_user_data.h"
#include "net/web/records/battle_result.h"
#include "net/web/requests/account_requests.h"
#include "net/web/secrets.h"
#include "net/web/was_functions.h"
#include "support/temporary_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TemporaryFolder folder;
    engine::Folders::Override(folder.Path());
    engine::Log::PrintFrom(engine::LogLevel::Exception);

    const std::string reply(reinterpret_cast<const char*>(data), size);
    WASPacketBase& request = WAS_LOGIN::Create().OnKey<MasterData::BattleResult>("battle_result", {});
    request.SetResponse(reply);
    WASFunctions::ResWASPacket_Defulat_ReadData(request);
    Secrets::Omit(reply);

    // Whatever was stored, screens must be able to ask about it.
    const auto user = LocalUserData::Instance();
    user->UpdateSelectedItems();
    user->OnCostumeChanged();
    user->GetTotalATK();
    user->GetTotalDEF();
    user->CheckUpgradeableGun();
    user->GetOpeningPvPBox();

    // Undoes what the reply left in the world, so that the next input does not start from this
    // one's state.
    engine::World::Reset();
    return 0;
}
