/*
 * Chooses what a loading screen shows: a picture, a tip and a scene name. Pictures and tips take
 * the same path: an ID stored in the page fetches a group from MasterTable, Drawable trims it and
 * RandomRow picks one row. The tip's group depends on the next zone and, for a battle, on its
 * type.
 */
#include "data/master/rows/loading_pages.h"

#include "core/battle_link.h"
#include "core/zq_scene_manager.h"
#include "data/master/defs/defs_battle.h"
#include "data/master/master_table.h"
#include "engine/ui/localization.h"

namespace MasterData {
namespace {

/// The rows that may be drawn: the last of a group of several never is.
template <class Row>
MasterRows<Row> Drawable(MasterRows<Row> group)
{
    // The size check keeps a lone row drawable and spares an empty group the pop_back, which would
    // be undefined there. Rows A, B, C leave A and B.
    if (group.size() > 1)
        group.pop_back();
    return group;
}

template <class Row>
Shared<Row> AnyButTheLast(MasterRows<Row> group)
{
    return RandomRow(Drawable(std::move(group)));
}

uint32_t TipGroupOf(const MasterLoadingPage& page)
{
    // The battle type matters only when the next zone is a battle.
    if (zqSceneManager::Instance()->nextZone != GAME_ZONE_TYPE::Battle)
        return page.Agit_TloadingPageTip_ID;
    const BattleType battle = BattleLink::Get().battleType();
    if (DefsBattle::IsStoryBattle(battle))
        return page.Story_TloadingPageTip_ID;
    return DefsBattle::IsSponsorBattle(battle) ? page.Sponsor_TloadingPageTip_ID : page.PvP_TloadingPageTip_ID;
}

} // namespace

Shared<engine::Texture> MasterLoadingPage::GetLoadingImage() const
{
    const auto image = RandomRow(GetLoadingImageChoices());
    return image ? image->GetLoadingImage() : nullptr;
}

MasterRows<MasterLoadingPageImage> MasterLoadingPage::GetLoadingImageChoices() const
{
    return Drawable(MasterTable::Instance()->GetMasterLoadingPageImage(LoadingImage_TloadingPageImage_ID));
}

std::string MasterLoadingPage::GetLoadingTipPrefab() const
{
    const auto tip = AnyButTheLast(MasterTable::Instance()->GetMasterLoadingPageTip(TipGroupOf(*this)));
    return tip ? tip->Prefab_Tip : "";
}

std::string MasterLoadingPage::GetLoadingSceneName() const
{
    return SceneNameLocalKey.empty() ? "" : engine::Localize(SceneNameLocalKey);
}

} // namespace MasterData
