#pragma once

#include "lobby/shop/gacha/gacha_popup_data.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class CharacterAccessoryCard;
class GunAddOnCard;
class GunIcon;
class GachaBoxMakerTemplate;
namespace ZANTO::Member {
class MemberCard;
}
class GachaRewardCount;
class GachaRewardInfo;
class RewardCardTemplate;
class ZantoUIGrade;
namespace engine {
class Animator;
}
namespace MasterData {
struct MasterRewardTable;
}

/// The reward moment: what the server granted comes out of a box one reward at a time, or is dealt as cards, each
/// with its name and a count of how many the player now holds. A tap, or the back key, moves it on.
class GachaPopup : public PopupBase {
public:
    enum class GachaState { GachaStart, StartBoxOpen, BoxOpenSkipped, ShowGachaInfo, WaitForNextGacha, GachaEnd };

    /// Shows one list, and lets the currency bar and the lobby's dialogs go on when it closes.
    static void ShowGachaPopup(std::vector<MasterData::BaseReward> rewards, DefsBox::BoxType boxType,
                               uint32_t boxIndex);

    void OnNext();
    GachaState State() const { return _state; }

private:
    /// By display order; equal orders keep their places.
    static std::vector<MasterData::BaseReward> Ordered(std::vector<MasterData::BaseReward> rewards);
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnEventCustomBackBtn() override { OnNext(); }

    Routine _ShowResult();
    Routine _PlayBox(GachaPopupData entry);
    Routine _PlayCards(GachaPopupData entry);
    /// Until a tap, or timeForGauge after the reward came up; then the count runs to its end.
    Routine _CountUp(MasterData::BaseReward reward, uint32_t toCome);
    /// Marks the reward as shown, and tells how many of the same the rest of the presentation still shows.
    uint32_t _StillToCome(const MasterData::BaseReward& reward);
    Routine _WaitForNext();
    void _ShowBoxCard(const MasterData::BaseReward& reward);
    void _ShowEffects(bool on, uint32_t grade = 0, bool gun = false);

    Ref<SceneObject> boxRewardRoot;
    Ref<SceneObject> noBoxRewardRoot;
    Ref<SceneObject> boxRoot;
    Ref<SceneObject> noBoxUIRoot;
    Ref<GachaRewardInfo> noBoxRewardInfo;
    Ref<RewardCardTemplate> noBoxCardTemplate;
    Ref<SceneObject> boxUIRoot;
    Ref<GachaRewardInfo> boxRewardInfo;
    Ref<RewardCardTemplate> rewardCardTemplate;
    /// Crew members and accessories come out on their own cards; anything else on the reward card.
    OptionalRef<ZANTO::Member::MemberCard> memberCard;
    OptionalRef<CharacterAccessoryCard> accessoryCard;
    OptionalRef<GunIcon> gunCard;
    OptionalRef<GunAddOnCard> addOnCard;
    Ref<GachaBoxMakerTemplate> boxMakerTemplate;
    Ref<engine::Animator> infoAnimator;
    Ref<GachaRewardCount> rewardCount;
    Ref<ZantoUIGrade> openEffect;
    Ref<ZantoUIGrade> gunEffect;
    Ref<SceneObject> newMark;
    Ref<Label> remainCountLabel;
    float timeForDisapear = 0.8f;
    float timeForGauge = 0.6f;

    std::vector<GachaPopupData> _data;
    /// Every reward of every list not shown yet, the same ones added up: the profile holds them all already.
    std::vector<MasterData::BaseReward> _notShown;
    bool _next = false;
    bool _skip = false;
    bool _firstOpening = false;
    float _lastRewardTime = 0;
    GachaState _state = GachaState::GachaEnd;

    ENGINE_COMPONENT(GachaPopup, PopupBase, boxRewardRoot, noBoxRewardRoot, boxRoot, noBoxUIRoot, noBoxRewardInfo,
                     noBoxCardTemplate, boxUIRoot, boxRewardInfo, rewardCardTemplate, memberCard, accessoryCard,
                     gunCard, addOnCard, boxMakerTemplate, infoAnimator, rewardCount, openEffect, gunEffect, newMark,
                     remainCountLabel, timeForDisapear, timeForGauge)
};
