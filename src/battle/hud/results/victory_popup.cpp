/*
 * Shows the end of a battle in three separate parts. The victory popup puts up an object chosen by
 * the name of the local player's first shooter, plays its animation and sets the time scale to
 * zero; once closed, it has the battle scene manager leave for the lobby. The defeat popup fills
 * its labels from the enemy's user data and a random line of the master table. The timed effect is
 * a routine on the real clock, so a stopped battle does not hold it up.
 */
#include "battle/hud/results/victory_popup.h"

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "core/path_getter.h"
#include "core/time_manager.h"
#include "data/assets/resource_manager.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "data/master/master_table.h"
#include "data/master/rows/results.h"
#include "engine/base/random.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "modes/story/skeletal_animation_controller.h"
#include "net/web/records/character_records.h"
#include "net/web/user_data.h"

ENGINE_REGISTER(VictoryPopup, Quit)
ENGINE_REGISTER(PVPDefeatEndPopup)
ENGINE_REGISTER(BattleResultEffect)

namespace {

constexpr std::string_view kVictoryBundle = "ui_battle";

// Empty without a local player, its info or a shooter; the template name is then built from the
// bare "Victory_" prefix.
std::string FirstShooterName()
{
    const auto player = BattlePlayerManager::Instance()->GetUserPlayer();
    if (!player || !player->playerInfo || player->playerInfo->shooters.empty())
        return {};
    return player->playerInfo->shooters.front()->shooterBaseInfo->name;
}

/// A copy of an in-battle asset under `parent`, placed at its origin; empty when it does not load.
Ref<SceneObject> InstantiateUnder(const std::string& bundle, const std::string& name, SceneObject& parent)
{
    const auto original =
        ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundle, name, LoadedAssetType::InGameAsset);
    if (!original)
        return nullptr;
    const auto copy = engine::Instantiate(Ref<SceneObject>{original}, Ref<SceneObject>{parent});
    copy->ResetLocalTransform();
    return copy;
}

} // namespace

std::string VictoryPopup::TemplateName(const std::string& shooterName)
{
    return ZANTO::PathGetter::GetBattleUITemplatePath("Victory_" + shooterName);
}

void VictoryPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    // Without a victory of that character the popup still stops the battle and leads home when closed.
    if (const auto victory =
            InstantiateUnder(std::string{kVictoryBundle}, TemplateName(FirstShooterName()), GetObject()))
        if (const auto controller = victory->GetComponentInChildren<SkeletalAnimationController>(true)) {
            controller->Init();
            controller->Play();
        }
    TimeManager::Instance()->SetTimeScale(0, 0);
}

void VictoryPopup::Quit()
{
    if (const auto manager = GameManager::Instance()->battleSceneManagerHolder->GetManager())
        manager->ExitGameToLobby(GAME_ZONE_TYPE::Lobby);
}

void PVPDefeatEndPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // The labels are filled before the base class opens the popup, so it opens with the name and
    // the line in place.
    UpdateUI();
    PopupBase::OnOpenEnter(data, open);
}

void PVPDefeatEndPopup::UpdateUI()
{
    const auto& enemy = EnemyUserData::Instance();
    oppenentName->SetText(enemy->user_nickname());
    if (!enemy->selectedShooter)
        return;
    const auto lines = MasterTable::Instance()->GetMasterDefeatDalouge(enemy->selectedShooter->character_master_id);
    if (lines.empty())
        return;
    // The index holds only while Range leaves out its upper bound: three lines give 0, 1 or 2. The
    // empty check above must stay, as an empty list has no index to pick.
    const auto& line = lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
    // Desc goes in as a key, not as finished text like the nickname above.
    dialogue->SetKey(line->Desc);
    // The voice object speaks the line by itself.
    InstantiateUnder(line->Voice_AssetBundleName, line->VoiceResource, GetObject());
}

Routine BattleResultEffect::ShowEffect(bool victory)
{
    const float start = Time::RealNow();
    const Ref<SceneObject> effect = victory ? victoryEffect : defeatEffect;
    const float duration = victory ? victoryDuration : defeatDuration;
    effect->SetActive(true);
    // With the default of 2 seconds, an effect started at real time 10 goes in the first frame at
    // 12 or later. A duration of zero never waits.
    while (Time::RealNow() < start + duration)
        co_await engine::NextFrame{};
    effect->SetActive(false);
}
