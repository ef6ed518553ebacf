/*
 * Composes sprite names from a per-character prefix and the name of the current face. Requests
 * pass through SetPortrait, which ranks them by enum value; winces hold the top of that ranking
 * until a delayed SetNormal releases them.
 */
#include "battle/hud/panels/zanto_pvp_portrait.h"

#include "battle/roster/player.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/ui/sprite.h"
#include "net/protocol/battle_enums.h"

ENGINE_REGISTER(ZantoPvpPortrait, SetNormal)

using ZantoPacket::AttackTypeEnum;
using ZantoPacket::DefenseTypeEnum;

namespace {

constexpr float kHitFaceSeconds = 1;
constexpr float kHeadShotFaceSeconds = 0.5f;

} // namespace

void ZantoPvpPortrait::Init(const Ref<ZANTO::Player>& player)
{
    const auto& shooters = player->playerInfo->shooters;
    // A player without shooters gets an empty name and so the prefix "ICO_Ingame__".
    const std::string name = shooters.empty() ? std::string{} : shooters.front()->shooterBaseInfo->name;
    spritePrefix = "ICO_Ingame_" + name + "_";
    SetPortrait(PortraitState::Normal);
}

std::string ZantoPvpPortrait::GetPortraitSprite(PortraitState state) const
{
    return spritePrefix + std::string{EnumName(state)};
}

void ZantoPvpPortrait::SetPortrait(PortraitState state)
{
    if (state < currentState)
        return;
    currentState = state;
    // ToNormal, the highest value, passes the check above but is never stored. From Agony2 (5),
    // SetNormal asks with 7 and leaves Panic (2) or Normal (1), so that later faces can win again.
    if (state == PortraitState::Normal || state == PortraitState::ToNormal)
        currentState = isPanic ? PortraitState::Panic : PortraitState::Normal;
    portrait->SetImage(GetPortraitSprite(currentState));
}

void ZantoPvpPortrait::NotifyHitType(int32_t atkType, int32_t defType)
{
    if (atkType != static_cast<int32_t>(AttackTypeEnum::AtkNormal) ||
        defType != static_cast<int32_t>(DefenseTypeEnum::DefShooterHead))
        return;
    SetPortrait(PortraitState::Agony2);
    CallAfter(kHitFaceSeconds, &ZantoPvpPortrait::SetNormal);
}

void ZantoPvpPortrait::SetHeadShot()
{
    SetPortrait(PortraitState::Agony2);
    CallAfter(kHeadShotFaceSeconds, &ZantoPvpPortrait::SetNormal);
}

void ZantoPvpPortrait::SetPanic(bool panic)
{
    isPanic = panic;
    SetPortrait(PortraitState::Normal);
}
