/*
 * Lays out the strip's elements from the left and its currencies from the right, or stacked under
 * the top right corner. Opening stores the type and title, and the layout follows once opening
 * ends; later data lays the strip out again only when the type changes. Each pass first shows and
 * turns the pivots, then walks them with currentPivotX and currentPivotY as a running cursor,
 * which _LayOut resets before each row. Where the two rows meet, the player's details are narrowed
 * and the element row is placed a second time.
 */
#include "lobby/shell/money_bar_popup.h"

#include "core/ceo.h"
#include "data/master/defs/defs_reward.h"
#include "engine/base/numbers.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "lobby/shell/money_bar.h"
#include "lobby/shell/system_alarm_manager.h"
#include "platform/kex_request_manager.h"
#include "ui/popup_manager.h"

#include <optional>
#include <ranges>

ENGINE_REGISTER(MoneyBarPivot)
ENGINE_REGISTER(MoneyBarPopup, OnKexNoticeList, Reposition)

namespace {

/// The gap between currencies stacked one above another.
constexpr int32_t kStackGap = 5;

/// Where each row is measured from: the element row from the strip's left side, the currency row from its right
/// side, and stacked currencies from its top right corner. x is -1 for left and 1 for right, y 1 for top.
constexpr Vec2 kFromLeft{-1, 0};
constexpr Vec2 kFromRight{1, 0};
constexpr Vec2 kFromTopRight{1, 1};

} // namespace

// An object without a widget counts as 0 wide, so in a row it takes up only its blank space.
int32_t MoneyBarPivot::_WidgetWidth() const
{
    const engine::Widget* widget = engine::Widget::Of(GetObject());
    return widget ? engine::RoundToInt<int32_t>(widget->Width()) : 0;
}

int32_t MoneyBarPivot::Height() const
{
    const engine::Widget* widget = engine::Widget::Of(GetObject());
    return widget ? engine::RoundToInt<int32_t>(widget->Height()) : 0;
}

// Compares the whole type, unlike Matches, which only asks whether the bar holds the element's
// bits. A pivot that combines several types therefore matches no reward.
bool MoneyBarPivot::IsSameCurrency(DefsReward::RewardType rewardType) const
{
    using DefsReward::RewardType;
    switch (rewardType) {
    case RewardType::GEM: return pivotType == MoneyBarType::Cash;
    case RewardType::GOLD: return pivotType == MoneyBarType::Gold;
    case RewardType::DM: return pivotType == MoneyBarType::DirtyMoney;
    default: return false;
    }
}

void MoneyBarPivot::PlaceAt(Vec2 centre, Vec2 origin) const
{
    engine::Widget* widget = engine::Widget::Of(GetObject());
    if (!widget)
        return;
    // The layout puts the widget against that side of its row, and the position is an offset from there.
    Face(origin);
    // Half the widget's size, pointing away from the origin's side. For a widget 100 wide on the
    // left this is x = 50, so a centre at 60 gives a local position of 10, which is the blank
    // space left before it.
    const Vec2 laidOutCentre = -origin * widget->Size() * 0.5f;
    GetObject().SetLocalPosition(Vec3{centre - laidOutCentre, 0});
}

void MoneyBarPivot::Face(Vec2 origin) const
{
    // Nothing has been faced at first, so the first call passes this test whatever the side.
    if (std::exchange(_facing, origin) == origin)
        return;
    if (engine::Widget* widget = engine::Widget::Of(GetObject())) {
        // Only three origins are told apart: whatever is neither left nor right is anchored top
        // right, so a new origin needs a case of its own here.
        widget->SetAnchor(origin == kFromLeft    ? engine::Anchor::Left
                          : origin == kFromRight ? engine::Anchor::Right
                                                 : engine::Anchor::TopRight);
    }
}

void MoneyBarPopup::OnKexNoticeList()
{
    PopupManager::Open("KexNoticeBoardPopup", false);
}

// Only stores the type and sets the title and buttons; the pivots are not placed until OnOpenEnd.
void MoneyBarPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const auto record = data.Get<MoneyBarPopupData>();
    currentType = record.barType;
    _SetTitle(record.title);
    if (KexNoticeListBtn)
        KexNoticeListBtn->SetActive(KexRequestManager::Instance()->GetNoticeBoardState());
    forumButton->SetActive(CEO::Instance()->active_naverPlug);
    PopupBase::OnOpenEnter(data, open);
}

void MoneyBarPopup::OnOpenEnd()
{
    _LayOut();
    SystemAlarmManager::Instance()->ResetAlarmSchedule();
    PopupBase::OnOpenEnd();
}

// True means the key was used up by closing the drawer. With no drawer, or a closed one, it
// returns false and the key stays free for others.
bool MoneyBarPopup::TakeBackKey()
{
    const Ref<MoneyBarMenu> menu = GetComponent<MoneyBarMenu>();
    if (!menu || !menu->IsOpen())
        return false;
    menu->Close();
    return true;
}

// Data of another kind is logged and leaves the strip as it was. A new title alone moves no
// element, so the costly layout is skipped when the type is the same.
void MoneyBarPopup::OnUpdateData(const Any& data)
{
    const auto* record = data.TryGet<MoneyBarPopupData>();
    if (!record) {
        Debug::LogWarning("The currency bar was given something other than its data");
        return;
    }
    if (record->barType != currentType) {
        _UpdateMoneyBar(record->barType);
        _LayOut();
    }
    _SetTitle(record->title);
}

void MoneyBarPopup::_SetTitle(const std::string& title)
{
    sceneTitle->SetText(title);
}

void MoneyBarPopup::_LayOut()
{
    // Measuring after any change lays the whole screen out again, so every element is shown or hidden and turned to
    // its side before the first is measured.
    const bool stacked = HasAll(currentType, MoneyBarType::CurrencyAilgn);
    for (const Ref<MoneyBarPivot>& pivot : moneyBarPivots) {
        pivot->GetObject().SetActive(pivot->Matches(currentType));
        if (!pivot->ignoreAutoAlign)
            pivot->Face(kFromLeft);
    }
    for (const Ref<MoneyBarPivot>& pivot : currencyPivots) {
        pivot->GetObject().SetActive(pivot->Matches(currentType));
        // A currency's ignoreAutoAlign counts only while stacked. In the single row they are all
        // turned and placed, as _LayOutCurrencyRow does without looking at the flag.
        if (!stacked || !pivot->ignoreAutoAlign)
            pivot->Face(stacked ? kFromTopRight : kFromRight);
    }

    const Ref<MoneyBarMyInfo> myInfo = _MyInfo();
    // Gives back the full widths before measuring; otherwise the narrowing of an earlier pass
    // would remain when there is room again.
    if (myInfo)
        myInfo->Narrow(0);
    currentPivotX = currentPivotY = 0;
    _LayOutElementRow();
    currentPivotX = 0;
    // The stack ends the pass here, so the plate's width is left alone and the player's details
    // keep their full width.
    if (HasAll(currentType, MoneyBarType::CurrencyAilgn)) {
        _LayOutStackedCurrencies();
        return;
    }
    _LayOutCurrencyRow();
    // On a narrow screen the two rows can meet: the player's name and family give way.
    const float overlap = _RowsOverlap();
    if (myInfo && overlap > 0) {
        // The elements after the details move left with them, so their row is placed again from 0.
        // The currencies run from the other side and stay put. Narrow limits what it gives, so a
        // very large overlap is reduced but not removed.
        myInfo->Narrow(overlap);
        currentPivotX = 0;
        _LayOutElementRow();
    }
}

Ref<MoneyBarMyInfo> MoneyBarPopup::_MyInfo() const
{
    for (const Ref<MoneyBarPivot>& pivot : moneyBarPivots) {
        if (pivot->pivotType == MoneyBarType::MyInfo && pivot->Matches(currentType))
            return pivot->GetComponent<MoneyBarMyInfo>();
    }
    return {};
}

// With elements ending at 400 and currencies starting at 380, the result is 400 + 12 - 380 = 32
// units to give up. A start at 405 still gives 7, because the gap counts too, and one at 420 gives
// -8, so nothing is narrowed.
float MoneyBarPopup::_RowsOverlap() const
{
    // The gap that the rows keep between them.
    constexpr float kGap = 12;
    const auto edges = [&](const std::vector<Ref<MoneyBarPivot>>& pivots, bool right) {
        // Empty until a pivot is counted, which tells a row with nothing in it from an edge at 0.
        // If either row is empty there is no overlap.
        std::optional<float> edge;
        for (const Ref<MoneyBarPivot>& pivot : pivots) {
            const engine::Widget* widget = engine::Widget::Of(pivot->GetObject());
            if (!widget || !pivot->GetObject().IsActive() || pivot->ignoreAutoAlign)
                continue;
            // Both rows are measured in the popup's own space, since their local positions start
            // from different sides.
            const engine::Rect bounds = widget->BoundsIn(GetObject());
            edge = right ? std::max(edge.value_or(bounds.max.x), bounds.max.x)
                         : std::min(edge.value_or(bounds.min.x), bounds.min.x);
        }
        return edge;
    };
    const std::optional<float> elementsEnd = edges(moneyBarPivots, true);
    const std::optional<float> currenciesStart = edges(currencyPivots, false);
    return elementsEnd && currenciesStart ? *elementsEnd + kGap - *currenciesStart : 0;
}

void MoneyBarPopup::_LayOutElementRow()
{
    for (const Ref<MoneyBarPivot>& pivot : moneyBarPivots) {
        const bool shown = pivot->Matches(currentType);
        pivot->GetObject().SetActive(shown);
        if (!shown || pivot->ignoreAutoAlign)
            continue;
        // With blank space 10 and widths 100 and 60, the first middle lies at 60 and moves the
        // cursor to 110; the second lies at 150 and moves it to 180.
        pivot->PlaceAt({static_cast<float>(currentPivotX + pivot->Pivot()), 0}, kFromLeft);
        currentPivotX += pivot->Width();
    }
}

void MoneyBarPopup::_LayOutStackedCurrencies()
{
    for (size_t i = 0; i < currencyPivots.size(); ++i) {
        const Ref<MoneyBarPivot>& pivot = currencyPivots[i];
        const bool shown = pivot->Matches(currentType);
        pivot->GetObject().SetActive(shown);
        if (!shown || pivot->ignoreAutoAlign)
            continue;
        if (i == 0)
            currentPivotX = -pivot->Pivot();
        pivot->PlaceAt({static_cast<float>(currentPivotX), static_cast<float>(currentPivotY)}, kFromTopRight);
        // Up is positive, so the column grows downwards: with heights of 40 the middles lie at 0,
        // -45 and -90.
        currentPivotY -= pivot->Height() + kStackGap;
    }
}

void MoneyBarPopup::_LayOutCurrencyRow()
{
    int32_t plateWidth = 0;
    // Backwards, so that the last currency ends at the right edge and the order on screen is that
    // of the list. With widths 100 and 80 and blank space 10, the last has its middle at -40, the
    // one before it at -140, and the plate becomes 200 wide.
    for (const Ref<MoneyBarPivot>& pivot : currencyPivots | std::views::reverse) {
        const bool shown = pivot->Matches(currentType);
        pivot->GetObject().SetActive(shown);
        if (!shown)
            continue;
        currentPivotX -= pivot->Width();
        pivot->PlaceAt({static_cast<float>(currentPivotX + pivot->Pivot()), 0}, kFromRight);
        // The attack and defence element takes its place in the row, but the plate doesn't grow
        // for it.
        if (pivot->pivotType != MoneyBarType::ATK_DEF)
            plateWidth += pivot->Width();
    }
    currencyBackground->SetWidth(static_cast<float>(plateWidth));
}
