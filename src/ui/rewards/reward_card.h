#pragma once

#include "data/master/base_reward.h"
#include "ui/grid_base.h"
#include "ui/template_holder.h"
#include "ui/widgets.h"

class LabelGrade;
class ObjectSelector;
class SpriteGrade;
class TextureGradeArray;
class UIDisableLabel;
namespace MasterData {
struct MasterLeagueSeasonReward;
}

/// A reward on a card: its icon on a frame of its grade, how many, and its name. Every widget but the icon may be
/// left out of a template.
class RewardCard : public Component {
public:
    void SetReward(uint32_t type1, uint32_t type2, uint32_t amount);
    void SetReward(DefsReward::RewardType type1, uint32_t type2, uint32_t amount)
    {
        SetReward(static_cast<uint32_t>(type1), type2, amount);
    }
    void SetReward(const MasterData::BaseReward& reward) { SetReward(reward.type1, reward.type2, reward.amount); }
    /// The look of something already taken.
    void SetGrayScale(bool grayScale);
    void ShowEffect();

    /// A card copied under `pivot`, drawn above the screen it is placed on.
    static Ref<RewardCard> InstanciateRewardCard(const Ref<RewardCard>& cardTemplate, SceneObject& pivot);

private:
    void OnCreate() override;
    void _CacheDisableLabels();

    Ref<Picture> icon;
    OptionalRef<Label> amountLabel;
    OptionalRef<TextureGradeArray> gradeBackground;
    OptionalRef<Label> nameLabel;
    OptionalRef<SceneObject> effectPivot;
    OptionalRef<ObjectSelector> effectSelector;
    std::vector<Ref<UIDisableLabel>> disableLabels;

    ENGINE_COMPONENT(RewardCard, Component, icon, amountLabel, gradeBackground, nameLabel, effectPivot, effectSelector)
};

class RewardCardTemplate : public TemplateHolder<RewardCard> {
    ENGINE_COMPONENT(RewardCardTemplate, TemplateHolder)
};

/// A grid cell of one `BaseReward`, on a card of its own.
class RewardCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<RewardCard> rewardCardTemplate;
    OptionalRef<RewardCard> _card;

    ENGINE_COMPONENT(RewardCell, GridCellBase, rewardCardTemplate)
};

/// A grid cell of one `BaseReward`, on the card of a shared template.
class RewardCell_TemplateReward : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<RewardCardTemplate> rewardCardTemplate;

    ENGINE_COMPONENT(RewardCell_TemplateReward, GridCellBase, rewardCardTemplate)
};

/// One reward of the league season: for a bracket of ranks, or for a league.
class RewardLevelGridCell : public GridCellBase {
public:
    enum class LevelType { Rank, League };
    enum class RankType { TopRank, NormalRank };

    void UpdateCellData(const Any& item) override;

private:
    void _ShowRank(const MasterData::MasterLeagueSeasonReward& row);
    void _ShowLeague(const MasterData::MasterLeagueSeasonReward& row);

    Ref<ObjectSelector> levelTypeSelector;
    Ref<ObjectSelector> rankTypeSelector;
    Ref<Picture> rewardTexture;
    Ref<Label> amountLabel;
    Ref<Sprite> leagueIcon;
    Ref<Label> leagueName;
    Ref<SpriteGrade> topRankGrade;
    Ref<Label> topRankLabel;
    Ref<Label> normalRankLabel;
    Ref<SceneObject> myTierMark;
    /// Ranks from this up are the open-ended last bracket.
    static constexpr uint32_t kOpenEndedRank = 99999998;
    /// Top ranks have no frame beyond the fourth.
    static constexpr uint32_t kTopRankGrades = 4;

    ENGINE_COMPONENT(RewardLevelGridCell, GridCellBase, levelTypeSelector, rankTypeSelector, rewardTexture, amountLabel,
                     leagueIcon, leagueName, topRankGrade, topRankLabel, normalRankLabel, myTierMark)
};
