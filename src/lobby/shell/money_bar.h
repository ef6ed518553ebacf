// The small parts of the currency bar. Each shows one thing and keeps itself current from the RadioStation.
#pragma once

#include "core/prelude.h"

class UILabelAnimation;
namespace engine {
class Label;
class Slider;
class Sprite;
class StateGraph;
class Widget;
} // namespace engine
namespace MasterData {
struct WAS_GunInfo;
}

/// The side drawer under the menu button.
class MoneyBarMenu : public Component {
public:
    /// Opens the drawer, or closes it.
    void OnToggleMenu();
    /// Closes the drawer when it is open.
    void Close();
    bool IsOpen() const;

    OptionalRef<engine::StateGraph> fsm;

    ENGINE_COMPONENT(MoneyBarMenu, Component, fsm)
};

/// The currency amounts and the buttons of the bar and its drawer.
class MoneyBar : public Component {
public:
    // Buttons. While the bar is locked they do nothing, except that the options mark still goes out.

    void CashShop_Gem();
    void CashShop_Gold();
    void OpenOptionUI();
    void OpenLeaguePopup();
    void OpenMailPopup();
    void OpenThemePopup();
    void OpenProfileUI();
    void OpenDailyReward();
    void OnMemberCollectionPopup();
    /// The survey form, for players of level 5 and above. Its button shows only where a survey is set.
    void OnCBTSurvey();
    /// Goes back from the screen that the bar is over.
    void Back();
    /// Counts the gold up again, to see the animation.
    void TestCurrency();

    Ref<UILabelAnimation> goldLabel;
    Ref<UILabelAnimation> dirtyGoldLabel;
    Ref<UILabelAnimation> gemLabel;
    Ref<UILabelAnimation> familyPointLabel;
    Ref<MoneyBarMenu> moneyBarMenu;
    Ref<engine::Widget> surveyButton;
    bool locked = false;

private:
    void UpdateGold(bool useAnimation);
    void UpdateDirtyMoney(bool useAnimation);
    void UpdateGem(bool useAnimation);
    void UpdateFamilyPoint(bool useAnimation);
    void OnActivate() override;
    void OnDeactivate() override;
    void _Listen(bool on);
    void _Lock() { locked = true; }
    void _Unlock() { locked = false; }
    /// Closes the drawer behind the popup that a drawer button opens.
    void _OpenFromDrawer(std::string_view popupId);

    ENGINE_COMPONENT(MoneyBar, Component, goldLabel, dirtyGoldLabel, gemLabel, familyPointLabel, moneyBarMenu,
                     surveyButton)
};

/// The player's name, family, level and experience.
class MoneyBarMyInfo : public Component {
public:
    void UpdateInfo();
    /// Bound in the layout to the end of the experience bar's count.
    void ExpAnimationCallBack();
    /// Gives up `by` units of its width, so that the currencies on the strip's other side keep theirs: the family's
    /// name is clipped first, then the player's; the experience bar gets shorter. 0 gives back its own width.
    void Narrow(float by);

    /// The column of the name, the family and the experience bar.
    Ref<engine::Widget> details;
    Ref<engine::Label> labelName;
    Ref<engine::Label> labelFamilyName;
    /// The experience bar, with its level, gauge and figures.
    Ref<engine::Widget> expProgressAnimation;
    Ref<engine::Label> labelLevel;
    Ref<engine::Slider> progressBar;
    Ref<engine::Label> labelExpValue;

private:
    void UpdateExpGauge(bool doAnimation);
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    /// The widths of the template.
    float _detailsWidth = 0;
    float _nameWidth = 0;
    float _familyWidth = 0;
    float _barWidth = 0;

    ENGINE_COMPONENT(MoneyBarMyInfo, Component, details, labelName, labelFamilyName, expProgressAnimation, labelLevel,
                     progressBar, labelExpValue)
};

/// The player's attack and defence scores.
class MoneyBarMyPower : public Component {
public:
    using OwnedGun = Shared<MasterData::WAS_GunInfo>;

    Ref<engine::Label> labelATK;
    Ref<engine::Label> labelDEF;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _UpdateMyPower();
    /// A preview while guns are being chosen.
    void _UpdateCustomPower(const OwnedGun& gun1, const OwnedGun& gun2, const OwnedGun& gun3);

    ENGINE_COMPONENT(MoneyBarMyPower, Component, labelATK, labelDEF)
};

/// The player's fame and league.
class MoneyBarLeagueMark : public Component {
public:
    void UpdateInfo();
    /// Opens the league screen.
    void OnClickMark();

    Ref<engine::Label> labelFame;
    Ref<engine::Sprite> spriteLeagueMark;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(MoneyBarLeagueMark, Component, labelFame, spriteLeagueMark)
};

/// Keeps a place in the bar for the family's mark.
class MoneyBarFamilyMark : public Component {
    ENGINE_COMPONENT(MoneyBarFamilyMark, Component)
};
