#pragma once

#include "ui/widgets.h"

namespace MasterData {
struct Member;
struct MasterMember;
} // namespace MasterData
class ObjectSelector;

namespace ZANTO::Member {

/// The number of members that one job takes.
struct MercenaryStatics {
    static constexpr int MercenarySlotCount = 3;
};

/// One crew member as a card: portrait, grade, level, bingo cards and how many cards the next level wants.
class MemberCard : public Component {
public:
    /// Hides the card without a member.
    virtual void Init(const Shared<MasterData::Member>& member);
    /// A member that may not be held: `has` shows the count gauge.
    virtual void InitMaster(const Shared<MasterData::MasterMember>& memberMaster, bool has);
    virtual void EnableGauge(bool enable);
    /// Lifts the card's widgets by `depth` above where the template put them, so that it draws over a selection.
    void DepthAlign(int depth);
    /// A member that is not held: grey, without its bingo cards.
    void GrayScale(bool gray);
    /// The level that something asks of the member, in place of the one held.
    void ShowRequiredLevel(uint32_t level);

    /// Sprites of the bingo-card marks, in the order of the member's cards.
    std::vector<Ref<Sprite>> bingoMarks;
    uint32_t memberID = 0;

protected:
    Shared<MasterData::Member> _member;

private:
    void UpdateGrade(const MasterData::MasterMember& memberMaster);
    Ref<Sprite> portrait;
    Ref<Sprite> grade;
    Ref<Label> levelLabel;
    /// What stands behind the level: hidden with it for a member not held.
    OptionalRef<SceneObject> levelBadge;
    Ref<Slider> gauge;
    Ref<Label> countLabel;
    OptionalRef<SceneObject> upgradeMarker;
    /// 0 below the top level, 1 at it.
    OptionalRef<ObjectSelector> maxLevelSelector;
    /// More widgets that move in depth with the card.
    std::vector<Ref<Widget>> depthWidgets;
    engine::SpriteName spriteCommon{"frame_common"};
    engine::SpriteName spriteRare{"frame_rare"};
    engine::SpriteName spriteEpic{"frame_epic"};
    int _depthOffset = 0;

    /// Empty text hides the level and its badge.
    void _ShowLevel(const std::string& text);

    ENGINE_COMPONENT(MemberCard, Component, bingoMarks, portrait, grade, levelLabel, levelBadge, gauge, countLabel,
                     upgradeMarker, maxLevelSelector, depthWidgets, spriteCommon, spriteRare, spriteEpic)
};

/// The card of a member picked for a job, with the gold that the member would bring in.
class MemberCardJobSelect : public MemberCard {
public:
    void Init(const Shared<MasterData::Member>& member) override;

    /// The job's length in hours.
    float timeWeight = 1;

private:
    OptionalRef<SceneObject> rewardInfo;
    OptionalRef<Label> rewardAmount;

    ENGINE_COMPONENT(MemberCardJobSelect, MemberCard, timeWeight, rewardInfo, rewardAmount)
};

/// The card of a member who has just levelled up, with its name twice over.
class MemberCardLevelUpResult : public MemberCard {
public:
    void Init(const Shared<MasterData::Member>& member) override;

private:
    Ref<Label> nameLabel;
    Ref<Label> levelNameLabel;

    ENGINE_COMPONENT(MemberCardLevelUpResult, MemberCard, nameLabel, levelNameLabel)
};

/// A panel with one member's card, name and earnings, and a button to its details.
class MemberInfo : public Component {
public:
    void SetMember(const Shared<MasterData::Member>& member);
    void SetMemberMaster(const Shared<MasterData::MasterMember>& memberMaster);
    void OnMemberInfo();

    Ref<MemberCard> CurrentCard() const { return _card; }

private:
    Ref<MemberCard> _CreateCard();

    Ref<MemberCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<Label> nameLabel;
    OptionalRef<SceneObject> ownedState;
    OptionalRef<Label> goldPerHourLabel;

    Ref<MemberCard> _card;
    uint32_t _memberID = 0;

    ENGINE_COMPONENT(MemberInfo, Component, cardTemplate, cardPivot, nameLabel, ownedState, goldPerHourLabel)
};

} // namespace ZANTO::Member
