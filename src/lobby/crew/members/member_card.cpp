/*
 * Fills crew member cards from either a held record or a master row, and wraps one in an info
 * panel. A held member goes through Init, which sets level, count and gauge and then hands the
 * shared looks to InitMaster. A member not held enters at InitMaster directly. The derived cards
 * run the base Init first and then add their own labels.
 */
#include "lobby/crew/members/member_card.h"

#include "core/plugin_util.h"
#include "data/master/master_table.h"
#include "data/master/rows/crew.h"
#include "data/master/rows/jobs.h"
#include "lobby/crew/members/member_description_popup.h"
#include "net/web/records/crew_records.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

namespace ZANTO::Member {

ENGINE_REGISTER(MemberCard)
ENGINE_REGISTER(MemberCardJobSelect)
ENGINE_REGISTER(MemberCardLevelUpResult)
ENGINE_REGISTER(MemberInfo, OnMemberInfo)

using DefsMember::MemberGrade;
using MasterData::MasterMember;

void MemberCard::Init(const Shared<MasterData::Member>& member)
{
    if (!member) {
        GetObject().SetActive(false);
        return;
    }
    GetObject().SetActive(true);
    _member = member;
    _ShowLevel(engine::Format("{0}", member->member_level));

    // At the top level the gauge is full and the label gives the bare card count, as there is no
    // next level to measure against.
    const bool atTop = member->IsMaxLevel();
    if (maxLevelSelector)
        maxLevelSelector->Select(atTop ? 1 : 0);
    if (atTop) {
        countLabel->SetText(engine::Format("{0:N0}", member->member_count));
        gauge->SetValue(1);
    } else {
        // A maximum of 0 gives an empty gauge instead of a division by zero; 3 cards of 12 give
        // 0.25.
        gauge->SetValue(member->member_max_count ? float(member->member_count) / float(member->member_max_count) : 0);
        countLabel->SetText(Localize("CODE_VALUE_PER_MAXVALUE", member->member_count, member->member_max_count));
    }
    if (upgradeMarker)
        upgradeMarker->SetActive(member->member_count >= member->member_max_count && !atTop);
    // Comes last and can still hide the card, when the record has no master row.
    InitMaster(member->Master(), true);
}

void MemberCard::InitMaster(const Shared<MasterMember>& memberMaster, bool has)
{
    if (!memberMaster) {
        GetObject().SetActive(false);
        return;
    }
    GetObject().SetActive(true);
    if (!has) {
        // Drops the record and level of a member that the same card may have shown before.
        _member = nullptr;
        _ShowLevel("");
        if (upgradeMarker)
            upgradeMarker->SetActive(false);
    }

    const std::array cards{memberMaster->Card1_TBingoCard_ID, memberMaster->Card2_TBingoCard_ID,
                           memberMaster->Card3_TBingoCard_ID};
    // Stops at the shorter of the two lists, so a template may have fewer than three marks. A mark
    // whose card ID is 0 is hidden.
    for (size_t i = 0; i < bingoMarks.size() && i < cards.size(); ++i) {
        if (const auto card = cards[i] ? MasterTable::Instance()->GetMasterBingoCard(cards[i]) : nullptr)
            bingoMarks[i]->SetImage(card->GetBingoIcon());
        bingoMarks[i]->GetObject().SetActive(cards[i] != 0);
    }
    memberID = memberMaster->ID;
    portrait->SetImage(memberMaster->GetIcon());
    EnableGauge(has);
    UpdateGrade(*memberMaster);
}

void MemberCard::EnableGauge(bool enable)
{
    gauge->GetObject().SetActive(enable);
    countLabel->GetObject().SetActive(enable);
}

void MemberCard::UpdateGrade(const MasterMember& memberMaster)
{
    switch (memberMaster.MemberGrade()) {
    case MemberGrade::Common: grade->SetImage(spriteCommon.name); break;
    case MemberGrade::Rare: grade->SetImage(spriteRare.name); break;
    case MemberGrade::Epic: grade->SetImage(spriteEpic.name); break;
    default: break;
    }
}

void MemberCard::DepthAlign(int depth)
{
    // `depth` counts from the template's position, not from the present one, so the widgets move
    // by the difference. Going from 0 to 21 adds 21, a second call with 21 does nothing, and 0
    // takes the 21 off again.
    const int shift = depth - _depthOffset;
    if (shift == 0)
        return;
    const auto lift = [shift](Widget& widget) { widget.SetDepth(widget.Depth() + shift); };
    lift(*portrait);
    lift(*grade);
    lift(*levelLabel);
    lift(*gauge);
    lift(*countLabel);
    for (const Ref<Sprite>& mark : bingoMarks)
        lift(*mark);
    for (const Ref<Widget>& widget : depthWidgets)
        lift(*widget);
    _depthOffset = depth;
}

void MemberCard::GrayScale(bool gray)
{
    portrait->GrayScale(gray);
    grade->GrayScale(gray);
    for (const Ref<Sprite>& mark : bingoMarks) {
        // Marks are hidden here but not shown again for `gray` false; the next InitMaster does
        // that.
        if (gray)
            mark->GetObject().SetActive(false);
    }
}

void MemberCard::ShowRequiredLevel(uint32_t level)
{
    _ShowLevel(engine::Format("{0:N0}", level));
}

void MemberCard::_ShowLevel(const std::string& text)
{
    levelLabel->SetText(text);
    if (levelBadge)
        levelBadge->SetActive(!text.empty());
}

void MemberCardJobSelect::Init(const Shared<MasterData::Member>& member)
{
    MemberCard::Init(member);
    if (!member || !rewardInfo || !rewardAmount)
        return;
    // `timeWeight` has to be set before Init. At 2 hours and 150 gold per hour the label reads
    // +300.
    const auto gold = engine::ToInt<int64_t>(timeWeight * float(member->GoldPerHour()));
    rewardAmount->SetText(engine::Format("+{0:N0}", gold));
}

void MemberCardLevelUpResult::Init(const Shared<MasterData::Member>& member)
{
    MemberCard::Init(member);
    if (!member || !member->Master())
        return;
    nameLabel->SetText(member->Master()->MemberName());
    levelNameLabel->SetText(member->MemberName());
}

void MemberInfo::SetMember(const Shared<MasterData::Member>& member)
{
    if (!member || !member->Master())
        return;
    _memberID = member->member_master_id;
    _CreateCard()->Init(member);
    if (goldPerHourLabel)
        goldPerHourLabel->SetText(engine::Format("{0:N0}", member->member_job_reward_gold_per_hour));
    nameLabel->SetText(member->MemberName());
    if (ownedState)
        ownedState->SetActive(true);
}

void MemberInfo::SetMemberMaster(const Shared<MasterMember>& memberMaster)
{
    if (!memberMaster)
        return;
    _memberID = memberMaster->ID;
    _CreateCard()->InitMaster(memberMaster, false);
    nameLabel->SetText(memberMaster->MemberName());
    if (ownedState)
        ownedState->SetActive(false);
}

void MemberInfo::OnMemberInfo()
{
    PopupManager::Open<MemberDescriptionPopup>(_memberID);
}

Ref<MemberCard> MemberInfo::_CreateCard()
{
    // The card is made on first use and refilled afterwards, so switching members doesn't pile up
    // copies under the pivot.
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    return _card;
}

} // namespace ZANTO::Member
