#pragma once

#include "lobby/crew/members/member_card.h"
#include "ui/popup_base.h"

namespace MasterData {
struct WasObject_GachaMemberInfo;
}
namespace engine {
class ParticleSystem;
}

namespace ZANTO::Member {

struct MemberBuyResultPopupData {
    std::vector<MasterData::WasObject_GachaMemberInfo> gachaMember;
};

/// A card of a member just drawn, with how many of their cards came.
class MemberCardBuyResult : public MemberCard {
public:
    using MemberCard::Init;
    void Init(const MasterData::WasObject_GachaMemberInfo& gachaMemberInfo);

private:
    Ref<Label> nameLabel;
    Ref<Label> levelNameLabel;
    Ref<Label> addedCountLabel;

    ENGINE_COMPONENT(MemberCardBuyResult, MemberCard, nameLabel, levelNameLabel, addedCountLabel)
};

/// The members that a draw gave, one card at a time; a tap or the back key shows the next.
class MemberBuyResultPopup : public PopupBase {
public:
    void OnOkResult() { _next = true; }

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnEventCustomBackBtn() override { _next = true; }
    Routine _ShowResults();

    Ref<SceneObject> cardPivot;
    Ref<MemberCardBuyResult> cardTemplate;
    Ref<Label> remainingLabel;

    Ref<MemberCardBuyResult> _card;
    MemberBuyResultPopupData _data;
    bool _next = false;

    ENGINE_COMPONENT(MemberBuyResultPopup, PopupBase, cardPivot, cardTemplate, remainingLabel)
};

/// Sparks that fly when a drawn member's case opens; a scale stretches how far they go.
class MemberBuyObjectOpenEffect : public Component {
public:
    void SetScale(float scale);

private:
    std::vector<Ref<engine::ParticleSystem>> particles;
    float scaleRatio = 1;
    /// Their speeds as the template gave them.
    std::vector<Vec2> _speeds;

    ENGINE_COMPONENT(MemberBuyObjectOpenEffect, Component, particles, scaleRatio)
};

/// Marks the message object of a level-up result.
class MemberLevelUpMessage : public Component {
    ENGINE_COMPONENT(MemberLevelUpMessage, Component)
};

/// Marks the message object of a member sold back.
class MemberSellMessage : public Component {
    ENGINE_COMPONENT(MemberSellMessage, Component)
};

} // namespace ZANTO::Member
