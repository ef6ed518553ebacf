#pragma once

#include "lobby/shop/gacha/box_info_popup.h"

class LabelGradeArray;
class NewBuyButtonTemplate;
class RewardCardTemplate;
class TextureGradeArray;
namespace MasterData {
struct MasterLeaguePvPBox;
}

/// The PvP box's panel of the box information popup: its grade and league, what it guarantees and pays, and for the
/// box sold in the shop its buy button.
class PvpBoxInfo : public BaseBoxInfo {
public:
    void UpdateBox(const Shared<DefsBox::BaseBoxObject>& box) override;
    void UpdatePvpBoxInfo(const Shared<MasterData::MasterLeaguePvPBox>& row);

private:
    void _OnBought();
    void _Close();

    Ref<LabelGradeArray> gradeLabel;
    Ref<TextureGradeArray> gradeBackground;
    Ref<Label> leagueName;
    Ref<SceneObject> guaranteeHeading;
    Ref<SceneObject> rareGuarantee;
    Ref<Label> rareGuaranteeLabel;
    Ref<SceneObject> epicGuarantee;
    Ref<Label> epicGuaranteeLabel;
    Ref<RewardCardTemplate> gunReward;
    Ref<RewardCardTemplate> expReward;
    OptionalRef<NewBuyButtonTemplate> buyButtonTemplate;

    Shared<DefsBox::BaseBoxObject> _box;

    ENGINE_COMPONENT(PvpBoxInfo, BaseBoxInfo, gradeLabel, gradeBackground, leagueName, guaranteeHeading, rareGuarantee,
                     rareGuaranteeLabel, epicGuarantee, epicGuaranteeLabel, gunReward, expReward, buyButtonTemplate)
};
