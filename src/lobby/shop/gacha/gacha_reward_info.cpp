/*
 * Fills the four texts beside a reward from its master row and amount, passing the same grade to
 * each label.
 */
#include "lobby/shop/gacha/gacha_reward_info.h"

#include "data/master/base_reward.h"
#include "data/master/rows/rewards.h"
#include "engine/ui/localization.h"
#include "ui/controls/grades.h"

ENGINE_REGISTER(GachaRewardInfo)

void GachaRewardInfo::UpdateReward(const Shared<MasterData::MasterRewardTable>& row,
                                   const MasterData::BaseReward& reward)
{
    // Without a row, grade 1 stands in, and the name shows both type numbers so that the entry can
    // be identified.
    const uint32_t grade = row ? row->RewardGrade : 1;
    // Currencies show neither grade nor kind.
    const bool graded = !DefsReward::IsCurrency(reward.RewardType());
    gradeLabel->GetObject().SetActive(graded);
    typeLabel->GetObject().SetActive(graded);

    nameLabel->SetLabel(row ? row->GetRewardName() : Format("Invalid Reward {0} {1}", reward.type1, reward.type2),
                        grade);
    typeLabel->SetLabel(row ? row->GetRewardTypeName() : std::string{}, grade);
    gradeLabel->SetLabel(engine::Localize(Format("Label_Reward_Grade_{0}", grade)), grade);
    countLabel->SetLabel(Format("x{0:N0}", reward.amount), grade);
}
