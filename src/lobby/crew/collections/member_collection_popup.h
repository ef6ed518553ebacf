#pragma once

#include "data/master/defs/defs_member.h"
#include "lobby/crew/stats/add_stat_effect.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"

namespace MasterData {
struct Member;
struct MasterMemberCollection;
} // namespace MasterData
namespace ZANTO::Member {
class MemberCard;
}

using CollectionRows = std::vector<Shared<MasterData::MasterMemberCollection>>;

/// The summed bonus of every completed collection level of one kind, counting up when it grows.
class MemberCollectionEffect : public AddStateEffect {
public:
    /// True when the bonus rose and its count-up started.
    bool UpdateEffect();

    DefsMember::MemberCollectionType collectionType = DefsMember::MemberCollectionType::None;

private:
    static float GetEffectValue(DefsMember::MemberCollectionType type);
    void OnActivate() override;

    ENGINE_COMPONENT(MemberCollectionEffect, AddStateEffect, collectionType)
};

struct MemberCollectionMemberInfoCellData {
    uint32_t memberID = 0;
    uint32_t memberLevel = 0; ///< required
};

class MemberCollectionInfo;

/// One member that a collection asks for: held, held too low, or not held at all.
class MemberCollectionMemberInfoCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void OnClickMemberCard();

private:
    Ref<ZANTO::Member::MemberCard> cardTemplate;
    Ref<SceneObject> redDot;
    Ref<SceneObject> newMark;

    Ref<ZANTO::Member::MemberCard> _card;
    MemberCollectionMemberInfoCellData _data;
    Shared<MasterData::Member> _member;

    ENGINE_COMPONENT(MemberCollectionMemberInfoCell, GridCellBase, cardTemplate, redDot, newMark)
};

/// The next level of one collection: its members, its bonus, and the button that completes it.
class MemberCollectionInfo : public Component {
public:
    void UpdateMemberCollection(uint32_t group, const CollectionRows& rows);
    void UpdateMemberCollection(uint32_t collectionID);
    void DisableCollect(bool disable);
    void SendMemberCollect();
    Shared<MasterData::MasterMemberCollection> Master() const;

    uint32_t CollectionID = 0;

private:
    void _ShowRow(const MasterData::MasterMemberCollection& row);
    void _OnCollected();

    Ref<GridBase> memberGrid;
    Ref<Label> nameLabel;
    Ref<Label> objectiveLabel;
    Ref<Label> bonusLabel;
    Ref<Sprite> bonusIcon;
    Ref<Label> rewardLabel;
    Ref<Sprite> rewardIcon;
    Ref<Button> collectButton;
    Ref<SceneObject> redDot;
    Ref<SceneObject> ongoingState;
    Ref<SceneObject> completedState;

    uint32_t _group = 0;
    CollectionRows _rows;

    ENGINE_COMPONENT(MemberCollectionInfo, Component, memberGrid, nameLabel, objectiveLabel, bonusLabel, bonusIcon,
                     rewardLabel, rewardIcon, collectButton, redDot, ongoingState, completedState)
};

struct MemberCollectionCellData {
    uint32_t group = 0;
    CollectionRows rows;
};

class MemberCollectionCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    Ref<MemberCollectionInfo> Info() const { return info; }

private:
    Ref<MemberCollectionInfo> info;
    MemberCollectionCellData _data;

    ENGINE_COMPONENT(MemberCollectionCell, GridCellBase, info)
};

/// The zone MemberCollection: every collection of crew members, and the bonuses they have brought.
class MemberCollectionPopup : public PopupBase {
public:
    void OnBackButton();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void _Refresh();
    std::vector<MemberCollectionCellData> _Groups() const;

    Ref<GridBase> grid;
    Ref<ScrollView> scrollView;
    std::vector<Ref<MemberCollectionEffect>> effects;
    Ref<SceneObject> upgradeEffect;

    ENGINE_COMPONENT(MemberCollectionPopup, PopupBase, grid, scrollView, effects, upgradeEffect)
};

/// The lobby badge of the crew: a new member, or a collection or member that can go up.
class MemberCollectionChecker : public Component {
private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _Check();

    Ref<SceneObject> newMark;
    Ref<SceneObject> redDot;

    ENGINE_COMPONENT(MemberCollectionChecker, Component, newMark, redDot)
};
