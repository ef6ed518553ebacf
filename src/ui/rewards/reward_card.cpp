/*
 * Fills reward cards and the grid cells that show them. RewardCard::SetReward looks up the reward
 * through RewardRows and sets the icon, amount, grade and name from its row. RewardCell copies a
 * card for itself, while RewardCell_TemplateReward uses the instance its template holder gives;
 * both hide the card when the item is not a BaseReward. RewardLevelGridCell has no card: it
 * switches its own widgets between a rank layout and a league layout.
 */
#include "ui/rewards/reward_card.h"

#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "data/master/rows/rewards.h"
#include "engine/ui/container.h"
#include "net/web/local_user_data.h"
#include "ui/controls/buttons.h"
#include "ui/controls/grades.h"
#include "ui/object_selector.h"
#include "ui/rewards/reward_rows.h"

#include <algorithm>

ENGINE_REGISTER(RewardCard, ShowEffect)
ENGINE_REGISTER(RewardCardTemplate)
ENGINE_REGISTER(RewardCell)
ENGINE_REGISTER(RewardCell_TemplateReward)
ENGINE_REGISTER(RewardLevelGridCell)

using DefsReward::RewardType;

void RewardCard::OnCreate()
{
    // The effect stays hidden until ShowEffect turns it on.
    if (effectPivot)
        effectPivot->SetActive(false);
    _CacheDisableLabels();
}

void RewardCard::SetReward(uint32_t type1, uint32_t type2, uint32_t amount)
{
    const auto row = RewardRows::GetMasterRewardInfo(type1, type2);
    if (!row) {
        icon->SetTexture(ResourceManager::Instance()->GetDefaultTexture());
        if (amountLabel)
            amountLabel->SetText("Invalid Reward");
        Debug::LogErrorFormat("Invalid reward Info - Type1:{0} Type2:{1} Amount:{2}", type1, type2, amount);
        return;
    }
    icon->SetTexture(RewardRows::GetRewardIconTexture(type1, type2));

    if (type1 == static_cast<uint32_t>(RewardType::PVP_BOX)) {
        // A box is drawn as itself: its grade picks the glow, and there is never more than one.
        if (gradeBackground)
            gradeBackground->GetObject().SetActive(false);
        if (amountLabel)
            amountLabel->GetObject().SetActive(false);
        // The selector's index is one below the grade: grade 1 selects 0, grade 3 selects 2.
        if (effectSelector)
            effectSelector->Select(static_cast<int>(row->RewardGrade) - 1);
    } else {
        if (gradeBackground) {
            // Cells fill the same card again with other rewards, so the frame that a box switched
            // off has to be switched back on here.
            gradeBackground->GetObject().SetActive(true);
            gradeBackground->SetGrade(row->RewardGrade);
        }
        if (amountLabel) {
            // An amount of 0 hides the label. The active state is set both ways, so a later reward
            // with an amount shows it again.
            amountLabel->GetObject().SetActive(amount != 0);
            if (amount != 0)
                amountLabel->SetText(Localize("Code_Multiply_Value", FormatValue(amount, "N0")));
        }
    }
    if (nameLabel)
        nameLabel->SetText(row->GetRewardName());
}

void RewardCard::SetGrayScale(bool grayScale)
{
    // Works from the cached list, so labels added to the card after the last _CacheDisableLabels
    // do not change their look.
    for (const Ref<UIDisableLabel>& label : disableLabels)
        label->SetDisable(grayScale);
    icon->GrayScale(grayScale);
}

void RewardCard::ShowEffect()
{
    if (effectPivot)
        effectPivot->SetActive(true);
}

Ref<RewardCard> RewardCard::InstanciateRewardCard(const Ref<RewardCard>& cardTemplate, SceneObject& pivot)
{
    const Ref<RewardCard> card = engine::Instantiate(cardTemplate, Ref<SceneObject>{&pivot});
    card->GetObject().ResetLocalTransform();
    // OnCreate gathers the labels as well; the list is replaced rather than extended, so doing
    // both leaves no duplicates.
    card->_CacheDisableLabels();

    // Panels inside the card keep their order among themselves, above whatever holds the pivot.
    const Ref<SceneObject> parent = pivot.Parent();
    // The search starts at the pivot's parent, so a panel on the pivot itself is not counted.
    const Ref<engine::Panel> above = parent ? parent->GetComponentInParent<engine::Panel>() : nullptr;
    if (above && above->Depth() != 0) {
        // Adding the same depth to each panel keeps their distances: under a panel of depth 10,
        // card panels of depth 1 and 2 become 11 and 12.
        for (const Ref<engine::Panel>& panel : card->GetObject().GetComponentsInChildren<engine::Panel>(true))
            panel->SetDepth(panel->Depth() + above->Depth());
    }
    return card;
}

void RewardCard::_CacheDisableLabels()
{
    disableLabels = GetObject().GetComponentsInChildren<UIDisableLabel>(true);
}

void RewardCell::UpdateCellData(const Any& item)
{
    const auto* reward = item.TryGet<MasterData::BaseReward>();
    // Copied on the first update and kept, so a cell that is filled again reuses its card. This
    // happens even when the first item is no reward; the card is then hidden.
    if (!_card)
        _card = RewardCard::InstanciateRewardCard(rewardCardTemplate, GetObject());
    _card->GetObject().SetActive(reward != nullptr);
    if (reward)
        _card->SetReward(*reward);
}

void RewardCell_TemplateReward::UpdateCellData(const Any& item)
{
    const auto* reward = item.TryGet<MasterData::BaseReward>();
    const Ref<RewardCard> card = rewardCardTemplate->Instance();
    if (!card)
        return;
    card->GetObject().SetActive(reward != nullptr);
    if (reward)
        card->SetReward(*reward);
}

void RewardLevelGridCell::UpdateCellData(const Any& item)
{
    const auto* row = item.TryGet<Shared<MasterData::MasterLeagueSeasonReward>>();
    // The item holds a shared pointer, so there are two ways to have no row: an item of another
    // type, and a pointer that is null.
    GetObject().SetActive(row && *row);
    if (!row || !*row)
        return;

    const MasterData::MasterLeagueSeasonReward& reward = **row;
    // A row is for ranks only when both ends are set. With either at 0 it is read as a reward for
    // LeagueID.
    if (reward.RankFrom != 0 && reward.RankTo != 0)
        _ShowRank(reward);
    else
        _ShowLeague(reward);
    rewardTexture->SetTexture(RewardRows::GetRewardIconTexture(reward.RewardType1, reward.RewardType2));
    amountLabel->SetText(Format("x{0}", reward.RewardAmount));
}

void RewardLevelGridCell::_ShowRank(const MasterData::MasterLeagueSeasonReward& row)
{
    levelTypeSelector->Select(LevelType::Rank);
    if (row.RankFrom == row.RankTo) {
        rankTypeSelector->Select(RankType::TopRank);
        // Only the frame is capped: rank 2 gets grade 2, while rank 7 gets grade 4 and its label
        // still says 7.
        topRankGrade->SetGrade(std::min(row.RankTo, kTopRankGrades));
        topRankLabel->SetText(Format("{0}", row.RankTo));
    } else {
        // Bands are written best rank first, but some tables give them the other way round: the label always
        // reads from the better rank to the worse.
        const uint32_t best = std::min(row.RankFrom, row.RankTo);
        const uint32_t worst = std::max(row.RankFrom, row.RankTo);
        rankTypeSelector->Select(RankType::NormalRank);
        // Ranks 11 to 50 and 50 to 11 both read "11 - 50". With 101 and 99999999 the worst rank is
        // above kOpenEndedRank, so the label reads "101+".
        normalRankLabel->SetText(worst > kOpenEndedRank ? Format("{0}+", best) : Format("{0} - {1}", best, worst));
    }
    // Rank rows carry no tier mark, so one left by a league row shown earlier in this cell is
    // cleared.
    myTierMark->SetActive(false);
}

void RewardLevelGridCell::_ShowLeague(const MasterData::MasterLeagueSeasonReward& row)
{
    levelTypeSelector->Select(LevelType::League);
    if (const auto league = MasterTable::Instance()->GetMasterLeagueInfo(row.LeagueID)) {
        leagueIcon->SetImage(league->Icon);
        leagueName->SetText(league->LocalLeagueName());
    } else {
        leagueIcon->SetImage("");
        // A league missing from the table is named by its ID on the cell itself; the reward is
        // still shown.
        leagueName->SetText(Format("Invalid League {0}", row.LeagueID));
    }
    const auto& myLeague = LocalUserData::Instance()->league;
    // With no league of their own, the player gets no mark on any row.
    myTierMark->SetActive(myLeague && myLeague->league_master_id == row.LeagueID);
}
