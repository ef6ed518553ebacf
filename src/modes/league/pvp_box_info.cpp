/*
 * Fills the PvP box panel from one master row and, for a box with a shop entry, prepares its buy
 * button. UpdateBox looks the row up and passes it to UpdatePvpBoxInfo, which the slot popup also
 * calls directly with a row it has already found. A purchase goes through _OnBought to the shop
 * entry, which is handed _Close as its callback.
 */
#include "modes/league/pvp_box_info.h"

#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "data/master/rows/shop.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "net/web/local_user_data.h"
#include "ui/buy_button.h"
#include "ui/controls/grades.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(PvpBoxInfo)

using DefsReward::RewardType;

void PvpBoxInfo::UpdateBox(const Shared<DefsBox::BaseBoxObject>& box)
{
    _box = box;
    const auto* pvpBox = dynamic_cast<const DefsBox::PvpBoxObject*>(box.Get());
    const uint32_t league = pvpBox ? pvpBox->leagudID : 0;
    // BoxIndex counts from 0 and grades from 1, so index 2 looks up grade 3. A box that is not a
    // PvpBoxObject looks up league 0.
    UpdatePvpBoxInfo(MasterTable::Instance()->GetMasterLeaguePvPBoxByLeagueAndGrade(league, box->BoxIndex + 1));

    const Ref<ZantoNewBuyButton> buy = buyButtonTemplate ? buyButtonTemplate->Instance() : nullptr;
    if (!buy)
        return;
    buy->GetObject().SetActive(static_cast<bool>(box->ShopBox));
    if (!box->ShopBox)
        return;
    const auto& myLeague = LocalUserData::Instance()->league;
    // The price follows the player's own league, or 0 without one, and the shop entry's grade, not
    // the league shown on the panel. If no row matches, the price is not set here.
    const auto priced = MasterTable::Instance()->GetMasterLeaguePvPBoxByLeagueAndGrade(
        myLeague ? myLeague->league_master_id : 0, box->ShopBox->BoxGrade);
    if (priced)
        buy->SetPrice(static_cast<DefsShop::CURRENCY_TYPE>(priced->PriceType), priced->Price);
    buy->callBack = {this, &PvpBoxInfo::_OnBought};
    buy->callBackEnd = {this, &PvpBoxInfo::_Close};
}

void PvpBoxInfo::UpdatePvpBoxInfo(const Shared<MasterData::MasterLeaguePvPBox>& row)
{
    // Without a row the panel keeps whatever it showed before, as nothing has been written yet.
    if (!row) {
        Debug::LogError("PvpBoxInfo - no PvP box for this league and grade");
        return;
    }
    const uint32_t index = row->PvPBoxIndex();
    const Ref<GachaBoxMaker> maker = boxMaker->Instance();
    maker->CreateGachaBox(DefsBox::BoxType::PvpBox, index);
    if (const Ref<GachaBox> model = maker->LoadedBox())
        model->PlayAppear();

    if (boxName)
        boxName->SetText(row->GetBoxName());
    gradeLabel->SetLabel(RewardUIManager::GetRewardName(static_cast<uint32_t>(RewardType::PVP_BOX), row->ID), index);
    gradeBackground->SetGrade(index);
    if (const auto league = MasterTable::Instance()->GetMasterLeagueInfo(row->LeagueID)) {
        leagueName->SetText(league->LocalLeagueName());
    } else {
        Debug::LogErrorFormat("PvpBoxIdleStatus - Invalid pvp box leagueInfo pvpbox:{0} league:{1}", row->ID,
                              row->LeagueID);
        leagueName->SetText(Format("Invalid league : {0}", row->LeagueID));
    }

    // A count of 0 hides its line. With 2 rare and 0 epic guns, the rare line reads "x 2", the
    // epic line is hidden and the heading stays.
    rareGuarantee->SetActive(row->GuaranteeRareGunCount != 0);
    rareGuaranteeLabel->SetText(Format("x {0:N0}", row->GuaranteeRareGunCount));
    epicGuarantee->SetActive(row->GuaranteeEpicGunCount != 0);
    epicGuaranteeLabel->SetText(Format("x {0:N0}", row->GuaranteeEpicGunCount));
    guaranteeHeading->SetActive(row->GuaranteeRareGunCount != 0 || row->GuaranteeEpicGunCount != 0);

    gunReward->Instance()->SetReward(
        RewardType::CARD, static_cast<uint32_t>(DefsReward::RewardSubType_CARD::CARD_Gun_Common), row->RewardGunCount);
    expReward->Instance()->SetReward(RewardType::EXP, 0, row->RewardExp);
}

void PvpBoxInfo::_OnBought()
{
    // Uses the box kept by UpdateBox, which wires this callback only after finding a ShopBox.
    _box->ShopBox->OnBuy({this, &PvpBoxInfo::_Close});
}

void PvpBoxInfo::_Close()
{
    PopupManager::Close<BoxInfoPopup>();
}
