// Small pieces of the lobby's screens, each on its own.
#pragma once

#include "engine/ui/easing.h"
#include "ui/popup_base.h"

class KexServicePlatform;
class UIWebviewWidget;
namespace engine {
class Label;
class Sprite;
} // namespace engine

/// Counts a time down as minutes and seconds once started, and says when it is up.
class TimeLeft : public Component {
public:
    void SetTime(TimeSpan time) { timeSpan = time; }
    void StartTime();

    Ref<engine::Label> durationLabel;
    Callback<> OnTimeEnd;
    Callback<> OnTimeUpdate;
    TimeSpan timeSpan;
    bool start = false;
    float nowTime = 0;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(TimeLeft, Component, durationLabel)
};

/// A clock hand that ticks round by `speed` degrees a second.
class ClockUI : public Component {
public:
    void UpdateHand();

    Ref<SceneObject> clockHand;
    float speed = 45;
    engine::Ease tweenType = engine::Ease::easeOutBack;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    float _to = 0;

    ENGINE_COMPONENT(ClockUI, Component, clockHand, speed, tweenType)
};

/// A confirmation of a sale, with the price in gems or gold.
class SellMessageBox : public Component {
public:
    void SetMessageBox(const std::string& message, int cash, int gold, const Ref<SceneObject>& okTarget,
                       const std::string& okFunc);

    Ref<engine::Label> messageLabel;
    Ref<SceneObject> cashIcon;
    Ref<SceneObject> goldIcon;
    Ref<engine::Label> priceLabel;

    ENGINE_COMPONENT(SellMessageBox, Component, messageLabel, cashIcon, goldIcon, priceLabel)
};

/// The help desk's page.
class FAQPopup : public PopupBase {
public:
    Ref<UIWebviewWidget> webview;

private:
    void OnOpenEnd() override;
    void OnCloseEnter() override {}
    void OnCloseEnd() override {}
    void OnBack() override;
    void _OnAddress(const KexServicePlatform& result);

    ENGINE_COMPONENT(FAQPopup, PopupBase, webview)
};

/// Opens the help popup of the class that `helpPopup` names.
class HelpButton : public Component {
public:
    void OnClick();

    std::string helpPopup;

    ENGINE_COMPONENT(HelpButton, Component, helpPopup)
};

/// Fades a hideout button out a while after it shows.
class AgitBtnAlphaTween : public Component {
public:
    void Off();

    float duration = 5;

private:
    void OnActivate() override;

    ENGINE_COMPONENT(AgitBtnAlphaTween, Component, duration)
};

/// Names the weather of a scene.
class WeatherMaker : public Component {
public:
    Ref<SceneObject> weatherObject;

    ENGINE_COMPONENT(WeatherMaker, Component, weatherObject)
};

/// Brings in the weather of the loaded scenes, if they have any.
class WeatherController : public Component {
    void OnCreate() override;

    OptionalRef<WeatherMaker> _weatherMaker;
    OptionalRef<SceneObject> _loadedObject;

    ENGINE_COMPONENT(WeatherController, Component)
};

/// Keeps a place for the menu's locks, which the contents guides handle.
class MenuLockChecker : public Component {
    ENGINE_COMPONENT(MenuLockChecker, Component)
};

// The help popups: what they say is in their templates.
class HelpPopup_AddOn : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_AddOn, PopupBase)
};
class HelpPopup_Bingo : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_Bingo, PopupBase)
};
class HelpPopup_ComFrShip : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_ComFrShip, PopupBase)
};
class HelpPopup_FamilyLevel : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_FamilyLevel, PopupBase)
};
class HelpPopup_FamilyPoint : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_FamilyPoint, PopupBase)
};
class HelpPopup_JobLevel : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_JobLevel, PopupBase)
};
class HelpPopup_MemberCollection : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_MemberCollection, PopupBase)
};
