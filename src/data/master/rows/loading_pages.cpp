#include "data/master/rows/loading_pages.h"

#include "core/battle_link.h"
#include "core/zq_scene_manager.h"
#include "data/master/defs/defs_battle.h"
#include "data/master/master_table.h"
#include "engine/ui/localization.h"

namespace MasterData {
namespace {

template <class Row>
Shared<Row> AnyButTheLast(MasterRows<Row> group)
{
    if (group.size() > 1)
        group.pop_back();
    return RandomRow(group);
}

uint32_t TipGroupOf(const MasterLoadingPage& page)
{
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
    const auto image =
        AnyButTheLast(MasterTable::Instance()->GetMasterLoadingPageImage(LoadingImage_TloadingPageImage_ID));
    return image ? image->GetLoadingImage() : nullptr;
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
