/*
 * Fills the notices about a player who leaves the battle or is still loading. Both leave popups
 * get the player from the scene object in their payload and let LeaveKey choose between the text
 * for the controlled player and the one for the other side. The disconnect popup keeps its player
 * for later updates, while the retreat toast needs one at each opening.
 */
#include "battle/hud/notices/battle_notices.h"

#include "battle/roster/player.h"
#include "data/battle/player_info.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(BattleDisconnectInfoPopup)
ENGINE_REGISTER(OppRetreatPopup)
ENGINE_REGISTER(WaitForOpponent)

namespace {

Ref<ZANTO::Player> PlayerOf(const Any& data)
{
    const auto* object = data.TryGet<Ref<SceneObject>>();
    // A payload of another type or an empty reference gives null, so callers test the result.
    return object && *object ? (*object)->GetComponent<ZANTO::Player>() : nullptr;
}

} // namespace

std::string LeaveKey(const ZANTO::Player& player, std::string_view me, std::string_view enemy)
{
    return std::string{ZANTO::IsControlled(player) ? me : enemy};
}

void BattleDisconnectInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _Describe(data);
    // Marked open at once, so that another request while it shows only updates it.
    Opened = true;
    PopupBase::OnOpenEnter(data, open);
}

void BattleDisconnectInfoPopup::_Describe(const Any& data)
{
    if (const auto given = PlayerOf(data))
        player = given;
    if (player)
        Label->SetKey(LeaveKey(*player, "DELAY_LEAVE_BATTLE_ME", "DELAY_LEAVE_BATTLE_ENEMY"));
}

void OppRetreatPopup::OnOpenEnter(const Any& obj, const Callback<>& open)
{
    Opened = true;
    const auto player = PlayerOf(obj);
    // A toast without a record has nothing to say.
    if (!player) {
        Close();
        return;
    }
    // The text is localized here, because the base popup receives a finished string in its own
    // record type.
    SimpleInfoPopupData record{.InfoType = SimpleInfoType::Warning,
                               .InfoString =
                                   engine::Localize(LeaveKey(*player, "LEAVE_BATTLE_ME", "LEAVE_BATTLE_ENEMY"))};
    SimpleInfoPopup::OnOpenEnter(record, open);
}

void WaitForOpponent::UpdateUI(int32_t loadingPercent)
{
    opponentLoadingPercent->SetText(std::to_string(loadingPercent) + "%");
}
