#pragma once

#include "battle/hud/results/result_ui.h"
#include "data/master/base_reward.h"
#include "engine/assets/asset.h"
#include "ui/grid_base.h"

namespace MasterData {
struct BattleResult;
struct MasterPerformanceIcon;
} // namespace MasterData
namespace engine {
class Label;
class Picture;
class SoundClip;
class Sprite;
class Widget;
} // namespace engine
class LastDamageInfoUI;
class ObjectSelector;
class RewardCard;
class RewardCardTemplate;

/// The stars, the PvP box, the other rewards and the badges of a won PvP battle. Its graph calls the show operations
/// by name in the order of its presentation.
class PVPVictoryUI : public ResultElementBaseUI {
public:
    void UpdateUI(const GameResultPopupData& result, BattleType type) override;
    void UpdateReward();
    void ShowPerformanceIcon();
    /// Tells `showStar` how many stars were won.
    void ShowStartCount();
    void OnBattleDetail();
    void OnClickLeft() { _Send("Click Left"); }
    void OnClickRight() { _Send("Click Right"); }

    /// Every badge's delay after the one before, in seconds.
    static constexpr float kBadgeDelay = 0.1f;
    /// Where the reward row sits beside the box card.
    static constexpr float kRewardRowBesideBox = -107;

    OptionalRef<GridBase> performanceIconGrid;
    OptionalRef<GridBase> gridReward;
    OptionalRef<RewardCardTemplate> pvpBoxRewardTemplate;
    OptionalRef<SceneObject> objectPvpBoxNoSlot;
    OptionalRef<SceneObject> objectRewardRoot;
    /// The stars, lit as many as were won.
    OptionalRef<ObjectSelector> stars;
    /// The heading and the row of the rewards, and those of the badges: each comes into view when it has something
    /// to show, so that a friendly win, which earns neither, shows no empty heading.
    OptionalRef<SceneObject> rewardSection, badgeSection;
    /// Lights `stars` unless replaced.
    Callback<uint32_t> showStar{this, &PVPVictoryUI::_ShowStars};

private:
    void _ShowStars(uint32_t count);

    BattleType _type = BattleType::NONE;
    Shared<GameResultPopupData> _curData;
    bool _initialized = false;

    ENGINE_COMPONENT(PVPVictoryUI, ResultElementBaseUI, performanceIconGrid, gridReward, pvpBoxRewardTemplate,
                     objectPvpBoxNoSlot, objectRewardRoot, stars, rewardSection, badgeSection)
};

/// The rewards and the final blow of a lost PvP battle.
class PVPDefeatUI : public ResultElementBaseUI {
public:
    void UpdateUI(const GameResultPopupData& result, BattleType type) override;
    void OnBattleDetail();
    void OnClickLeft() { _Send("Click Left"); }
    void OnClickRight() { _Send("Click Right"); }

    OptionalRef<GridBase> gridReward;
    Ref<LastDamageInfoUI> lastDamageInfo;
    /// The heading and the panel of what dealt the final blow, shown only when the server names it.
    OptionalRef<SceneObject> lastDamageSection;
    /// The heading and the row of the rewards, shown only when something was earned: a lost friendly battle earns
    /// nothing.
    OptionalRef<SceneObject> rewardSection;

private:
    Shared<GameResultPopupData> _result;

    ENGINE_COMPONENT(PVPDefeatUI, ResultElementBaseUI, gridReward, lastDamageInfo, lastDamageSection, rewardSection)
};

/// The rewards of a won PvE battle, and its star unless the episode was won before.
class PVEVictoryUI : public ResultElementBaseUI {
public:
    void UpdateUI(const GameResultPopupData& result, BattleType type) override;

    Ref<GridBase> rewardGrid;
    Ref<SceneObject> PveStar;
    /// The rewards' heading and grid, shown only over rewards.
    OptionalRef<SceneObject> rewardSection;

private:
    bool SendRewardCount() const;
    Shared<MasterData::BattleResult> _result;

    ENGINE_COMPONENT(PVEVictoryUI, ResultElementBaseUI, rewardGrid, PveStar, rewardSection)
};

/// A reward of the PvP result row, or an empty slot.
struct PvPVictoryRewardCellData {
    PvPVictoryRewardCellData() = default;
    PvPVictoryRewardCellData(uint32_t type1, uint32_t type2, uint32_t amount);
    explicit PvPVictoryRewardCellData(const MasterData::BaseReward& reward);

    bool IsEmptyReward = true;
    uint32_t rewardType1 = 0;
    uint32_t rewardType2 = 0;
    uint32_t rewardAmount = 0;
};

class PvPVictoryRewardCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

    Ref<RewardCard> rewardCardTemplate;
    OptionalRef<SceneObject> objectEmptyReward;

private:
    OptionalRef<RewardCard> _loadedRewardCard;

    ENGINE_COMPONENT(PvPVictoryRewardCell, GridCellBase, rewardCardTemplate, objectEmptyReward)
};

/// A reward of the PvE result; its item is the reward itself.
class PvEVictoryRewardCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

    Ref<RewardCard> rewardCardTemplate;

private:
    OptionalRef<RewardCard> _rewardCard;

    ENGINE_COMPONENT(PvEVictoryRewardCell, GridCellBase, rewardCardTemplate)
};

/// A badge and how long after the result it appears.
struct PerformanceIconCellData {
    PerformanceIconCellData(Shared<MasterData::MasterPerformanceIcon> icon, float delayTime)
        : iconData{std::move(icon)}, delay{delayTime}
    {
    }

    Shared<MasterData::MasterPerformanceIcon> iconData;
    float delay = 0;
};

/// A performance badge that pops in, with its sound, after its delay.
class BattlePerformanceIcon : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

    Ref<engine::Sprite> background;
    Ref<engine::Picture> iconTexture;
    Ref<engine::Label> iconName;
    Ref<engine::Label> desc;
    engine::Asset<engine::SoundClip> effectClip;

private:
    void OnDeactivate() override { CancelCall(&BattlePerformanceIcon::_PlayEffect); }
    void _PlayEffect();

    ENGINE_COMPONENT(BattlePerformanceIcon, GridCellBase, background, iconTexture, iconName, desc, effectClip)
};

/// Lays widgets out in rows under a pivot, each row centred by the width of the first.
class ResultObjects : public Component {
public:
    void AddWidget(const Ref<SceneObject>& objectWidget);
    void AddWidget(const Ref<engine::Widget>& widget);
    void Clear() { widgets.clear(); }
    void UpdateWidgetPosition();

    Ref<SceneObject> pivotWidget;
    int32_t countColumn = 3;
    int32_t spaceWidth = 0;
    int32_t spaceHeight = 0;
    std::vector<Ref<engine::Widget>> widgets;

    ENGINE_COMPONENT(ResultObjects, Component, pivotWidget, countColumn, spaceWidth, spaceHeight)
};
