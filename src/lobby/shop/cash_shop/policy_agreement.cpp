#include "lobby/shop/cash_shop/policy_agreement.h"

#include "core/settings.h"
#include "data/master/master_table.h"
#include "data/master/rows/shop.h"
#include "engine/device/device.h"
#include "engine/device/system.h"
#include "lobby/shop/cash_shop_manager.h"

ENGINE_REGISTER(PolicyAgreement, OnShowPolicyAgreement)

namespace {

/// A tab may name a page of the policy site by its path alone, so that the tables need not know the site's address.
std::string PolicyAddress(const std::string& url)
{
    return url.starts_with('/') ? Settings::Current().agreementAddress + url : url;
}

} // namespace

void PolicyAgreement::Init(DefsShop::CASH_SHOP_TYPE shopType)
{
    objectPolicy->SetActive(CashShopManager::NeedPolicyAgreement());
    const auto tab = MasterTable::Instance()->master_shop.First(
        [shopType](const MasterData::MasterShopInfo& row) { return row.ShopType() == shopType; });
    if (!tab)
        return;
    if (tab->PolicyAgreementDesc.empty())
        objectPolicy->SetActive(false);
    else
        labelPolicyDesc->SetText(Localize(tab->PolicyAgreementDesc));
    _policyAgreementUrl = PolicyAddress(tab->PolicyAgreementUrl);
}

void PolicyAgreement::OnShowPolicyAgreement()
{
    if (_policyAgreementUrl.empty()) {
        Debug::LogError("청약철회 URL 빠졌어요.");
        return;
    }
    engine::Device::OperatingSystem().OpenUrl(_policyAgreementUrl);
}
