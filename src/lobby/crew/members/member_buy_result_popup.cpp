/*
 * Shows drawn members one card at a time and prepares the spark effect of an opening case. Opening
 * the popup stores its data, makes one card and starts a routine that refills that card for each
 * result. The routine waits on `_next`, which a tap or the back key sets, and closes the popup
 * after the last result.
 */
#include "lobby/crew/members/member_buy_result_popup.h"

#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/rows/crew.h"
#include "engine/render/particle_system.h"
#include "net/web/local_user_data.h"
#include "net/web/records/crew_records.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"

namespace ZANTO::Member {

ENGINE_REGISTER(MemberCardBuyResult)
ENGINE_REGISTER(MemberBuyResultPopup, OnOkResult)
ENGINE_REGISTER(MemberBuyObjectOpenEffect, SetScale)
ENGINE_REGISTER(MemberLevelUpMessage)
ENGINE_REGISTER(MemberSellMessage)

void MemberCardBuyResult::Init(const MasterData::WasObject_GachaMemberInfo& gachaMemberInfo)
{
    const auto member = LocalUserData::Instance()->GetMemberInfo(gachaMemberInfo.member_master_id);
    MemberCard::Init(member);
    if (!member || !member->Master())
        return;
    nameLabel->SetText(member->Master()->MemberName());
    levelNameLabel->SetText(member->MemberName());
    addedCountLabel->SetText(Localize("Code_Multiply_Value", gachaMemberInfo.count));
}

void MemberBuyResultPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _data = data.Get<MemberBuyResultPopupData>();
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    StartRoutine(_ShowResults());
    PopupBase::OnOpenEnter(data, open);
}

Routine MemberBuyResultPopup::_ShowResults()
{
    SoundManager::Instance()->BGM->VolumeDown(true);
    _card->GetObject().SetActive(true);
    const size_t count = _data.gachaMember.size();
    for (size_t i = 0; i < count; ++i) {
        cardPivot->SetActive(true);
        _card->Init(_data.gachaMember[i]);
        // Counts what is still to come: three results show 2, 1 and 0.
        remainingLabel->SetText(engine::Format("{0}", count - i - 1));
        // Cleared after the card is filled, so a tap left over from the previous card can't skip
        // this one.
        _next = false;
        while (!_next)
            co_await engine::NextFrame();
        cardPivot->SetActive(false);
    }
    SoundManager::Instance()->BGM->VolumeDown(false);
    Close();
    RadioStation::DoCurrencyAnimation();
}

void MemberBuyObjectOpenEffect::SetScale(float scale)
{
    // The sparks fly inwards, the faster the larger the case.
    if (_speeds.empty()) {
        for (const auto& particle : particles)
            _speeds.push_back(particle->speed);
    }
    // Works from the stored speeds, so repeated calls don't compound. With `scaleRatio` 1, a speed
    // of (0, 2) becomes (0, -6) at scale 3, then (0, -2) at scale 1.
    for (size_t i = 0; i < particles.size(); ++i)
        particles[i]->speed = _speeds[i] * -(scaleRatio * scale);
}

} // namespace ZANTO::Member
