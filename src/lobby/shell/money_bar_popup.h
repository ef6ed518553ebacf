#pragma once

#include "core/money_bar_popup_data.h"
#include "ui/popup_base.h"

#include <optional>
#include <vector>

namespace DefsReward {
enum class RewardType : int32_t;
}
namespace engine {
class Label;
class Sprite;
} // namespace engine
class MoneyBarMyInfo;

/// One element of the currency bar, shown while the bar's type holds all of its own bits.
class MoneyBarPivot : public Component {
public:
    /// The middle of the element, measured from where its row starts.
    int32_t Pivot() const { return blankSpace + _WidgetWidth() / 2; }
    int32_t Width() const { return blankSpace + _WidgetWidth(); }
    int32_t Height() const;
    bool Matches(MoneyBarType barType) const { return HasAll(barType, pivotType); }
    /// Whether a reward of that kind flies to this element.
    bool IsSameCurrency(DefsReward::RewardType rewardType) const;

    /// Puts the element's middle at `centre`, in units from `origin`: the side or corner of its row, as -1 (left,
    /// bottom), 0 or 1 (right, top) on each axis.
    void PlaceAt(Vec2 centre, Vec2 origin) const;
    /// Lays the element against that side or corner of its row, as PlaceAt would.
    void Face(Vec2 origin) const;

    MoneyBarType pivotType = MoneyBarType::None;
    /// The room kept on the element's side.
    int32_t blankSpace = 10;
    /// Shown and hidden like the others, but left where it is.
    bool ignoreAutoAlign = false;

private:
    int32_t _WidgetWidth() const;

    /// The side last faced. Turning the widget lays the screen out again, even when it already faces that way.
    mutable std::optional<Vec2> _facing;

    ENGINE_COMPONENT(MoneyBarPivot, Component, pivotType, blankSpace, ignoreAutoAlign)
};

/// The strip across the top of every lobby screen. Each screen picks its elements and title with a
/// MoneyBarPopupData, through PopupManager::UpdateData<MoneyBarPopup>.
class MoneyBarPopup : public PopupBase {
public:
    void OnKexNoticeList();
    /// Lays the elements out again for the current type.
    void Reposition() { _LayOut(); }

    MoneyBarType currentType = MoneyBarType::Default;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnUpdateData(const Any& data) override;
    /// An open drawer closes first, before the screen under the bar hears of the key.
    bool TakeBackKey() override;

    void _UpdateMoneyBar(MoneyBarType type) { currentType = type; }
    void _SetTitle(const std::string& title);
    void _LayOut();
    void _LayOutElementRow();
    void _LayOutStackedCurrencies();
    void _LayOutCurrencyRow();
    /// The shown player's details, when the strip has them.
    Ref<MoneyBarMyInfo> _MyInfo() const;
    /// How far the element row runs into the currencies, less than 0 when they keep apart.
    float _RowsOverlap() const;

    /// Left to right.
    std::vector<Ref<MoneyBarPivot>> moneyBarPivots;
    /// Laid out from the right, last first; or stacked downwards.
    std::vector<Ref<MoneyBarPivot>> currencyPivots;
    /// The plate behind the currencies, as wide as they are.
    Ref<engine::Sprite> currencyBackground;
    Ref<engine::Label> sceneTitle;
    OptionalRef<SceneObject> KexNoticeListBtn;
    Ref<SceneObject> forumButton;

    int32_t currentPivotX = 0;
    int32_t currentPivotY = 0;

    ENGINE_COMPONENT(MoneyBarPopup, PopupBase, moneyBarPivots, currencyPivots, currencyBackground, sceneTitle,
                     KexNoticeListBtn, forumButton)
};
