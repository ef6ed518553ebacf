#pragma once

#include "core/prelude.h"

class LabelGrade;
namespace MasterData {
struct BaseReward;
struct MasterRewardTable;
} // namespace MasterData

/// The texts beside a reward that a box gave: its grade, how many, its name and its kind, in its grade's colour.
class GachaRewardInfo : public Component {
public:
    /// Without a row, the name says so and the rest is blank.
    void UpdateReward(const Shared<MasterData::MasterRewardTable>& row, const MasterData::BaseReward& reward);

private:
    Ref<LabelGrade> gradeLabel;
    Ref<LabelGrade> countLabel;
    Ref<LabelGrade> nameLabel;
    Ref<LabelGrade> typeLabel;

    ENGINE_COMPONENT(GachaRewardInfo, Component, gradeLabel, countLabel, nameLabel, typeLabel)
};
