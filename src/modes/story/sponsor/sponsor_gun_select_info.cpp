/*
 * Asks the server to put a chosen gun into a slot of a sponsor battle, once the sponsor is found
 * and its schedule is valid.
 */
#include "modes/story/sponsor/sponsor_gun_select_info.h"

#include "core/zq_scene_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/story_requests.h"

void SponsorGunSelectInfo::WAS_SetGun(uint32_t gunID, Callback<> done) const
{
    const auto sponsor = LocalUserData::Instance()->GetSponsorInfo(sponsor_idx);
    const auto toTheList = [] { zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::BattleList); };
    // Returning here sends nothing and does not run done, so a caller must not wait for it.
    if (!sponsor || !sponsor->CheckSponsorScheduleValid(Unowned{toTheList}))
        return;
    WAS_SET_SPONSOR_GUN::Create(
        {.sponsor_idx = sponsor_idx, .gun_slot_number = gun_slot_number, .gun_master_id = gunID})
        .OnSuccess(Unowned{[done] { done(); }})
        .Send();
}
