/*
 * Walks the player through a sorted list of banners and remembers which ones to hide for the rest
 * of the day. Opening sorts the data and drops the campaigns already marked today; the LoadTexture
 * routine then shows one banner at a time and waits for DoNext, which NextInfo sets. OnIgnore
 * edits IgnoreList for the banner in showingData, and Close stores that list.
 */
#include "platform/publisher/cross_promotion_popup.h"

#include "data/assets/zanto_player_prefs.h"
#include "engine/base/text.h"
#include "engine/ui/sprite.h"
#include "platform/publisher/banner.h"
#include "ui/widget_extension.h"

ENGINE_REGISTER(KexCrossPromotionPopup, NextInfo, OnIgnore)

// The preference is the ids, the month and the day, each followed by a slash: "12/34/5/18/".
std::vector<int> IgnoredCampaigns::Load()
{
    std::vector<int> numbers;
    for (const std::string& piece :
         engine::Split(ZantoPlayerPrefs::GetString(ZantoPlayerPrefs::CrossPromotionIgnore), '/')) {
        // The trailing slash leaves an empty piece, which is skipped; other text that is no number
        // voids the whole preference.
        if (const std::optional<int> number = engine::ParseNumber<int>(piece))
            numbers.push_back(*number);
        else if (!piece.empty())
            return {};
    }
    const DateTime today = DateTime::Now();
    if (numbers.size() < 2 || numbers.end()[-2] != today.Month() || numbers.back() != today.Day())
        return {};
    // On 18 May "12/34/5/18/" gives 12 and 34; on another day the last two numbers do not match
    // and nothing is ignored.
    return {numbers.begin(), numbers.end() - 2};
}

void IgnoredCampaigns::Save(const std::vector<int>& ids)
{
    if (ids.empty())
        return;
    std::string text;
    for (const int id : ids)
        text += Format("{0}/", id);
    const DateTime today = DateTime::Now();
    ZantoPlayerPrefs::SetString(ZantoPlayerPrefs::CrossPromotionIgnore,
                                text + Format("{0}/{1}/", today.Month(), today.Day()));
}

void KexCrossPromotionPopup::Close()
{
    IgnoredCampaigns::Save(IgnoreList);
    // Without a current banner OnIgnore does nothing.
    showingData.reset();
    PopupBase::Close();
}

void KexCrossPromotionPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _DataList = data.Get<std::vector<KEX_Front_data>>();
    std::ranges::stable_sort(_DataList, {}, &KEX_Front_data::frontViewOrder);
    ApplyIgnoreList();

    DoNext = false;
    _IgnoreBtn->SetActive(false);
    _Texture->SetTexture(nullptr);
    // With nothing to show it closes as soon as it has opened, unseen.
    window->SetActive(!_DataList.empty());
    PopupBase::OnOpenEnter(data, open);
}

void KexCrossPromotionPopup::ApplyIgnoreList()
{
    // Earlier marks stay in the list, so that Close writes them back together with the new ones.
    IgnoreList = IgnoredCampaigns::Load();
    for (const int id : IgnoreList) {
        if (const auto banner = std::ranges::find(_DataList, id, &KEX_Front_data::campId); banner != _DataList.end())
            _DataList.erase(banner);
    }
}

Routine KexCrossPromotionPopup::LoadTexture()
{
    // Iterates over a copy, since the routine is suspended between banners and a reference into
    // _DataList would dangle if that list were replaced.
    for (const KEX_Front_data& banner : std::vector{_DataList}) {
        showingData = banner;
        co_await LoadBanner(_Texture, banner.frontImageUrl);
        UIWidgetExtension::ResetAspect(*_Texture, AspectSource::BasedOnHeight);
        // Reading the flag also clears it, so one tap advances one banner. A tap during the
        // download counts once the picture has loaded.
        co_await engine::Until([this] { return std::exchange(DoNext, false); });
    }
    Close();
}

void KexCrossPromotionPopup::NextInfo()
{
    _IgnoreBtn->SetActive(false);
    DoNext = true;
}

void KexCrossPromotionPopup::OnIgnore()
{
    if (!showingData)
        return;
    // The check mark's visibility is the state being toggled. Erasing the id first keeps it from
    // being listed twice.
    const bool marked = !_IgnoreBtn->IsActiveSelf();
    _IgnoreBtn->SetActive(marked);
    std::erase(IgnoreList, showingData->campId);
    if (marked)
        IgnoreList.push_back(showingData->campId);
}
