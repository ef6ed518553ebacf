#pragma once

#include "ui/widgets.h"

class zqTabUI;

/// A row of tabs in which the selected one is the disabled one. It starts on the first each time it is shown.
class ZantoTabUI : public Component {
public:
    /// An index outside the list selects none.
    void SelectTab(int index);
    void SelectButton(Ref<Button> button);

    std::vector<Ref<Button>> tabList;

private:
    void OnActivate() override { SelectTab(0); }

    ENGINE_COMPONENT(ZantoTabUI, Component, tabList)
};

/// One tab of a zqTabUI: a button, and the panel that shows while it is selected.
class zqTabObj : public Component {
public:
    void SelectTab();
    void ActivateTab(bool on);

private:
    OptionalRef<zqTabUI> Owner;
    OptionalRef<Button> tabBtn;
    Ref<SceneObject> tabPanel;

    ENGINE_COMPONENT(zqTabObj, Component, Owner, tabBtn, tabPanel)
};

/// The tabs of the developers' battle options, with the switch that puts those options in force.
class zqTabUI : public Component {
public:
    void Select(Ref<zqTabObj> tab);
    /// Called by its popup.
    void OnOpenEnd();
    void SetActivate();

private:
    std::vector<Ref<zqTabObj>> tabs;
    OptionalRef<Toggle> activate;

    ENGINE_COMPONENT(zqTabUI, Component, tabs, activate)
};

/// Moves a label of a UITabButton while that is disabled.
class UIDisableLabelReposition : public Component {
public:
    void Init() { SetDisable(false); }
    void SetDisable(bool disable) { GetObject().SetLocalPosition(disable ? DisabledPosition : NormalPosition); }

private:
    void OnCreate() override { Init(); }

    Vec3 NormalPosition{1};
    Vec3 DisabledPosition{1};

    ENGINE_COMPONENT(UIDisableLabelReposition, Component, NormalPosition, DisabledPosition)
};

class UITabButton : public Button {
public:
    void SetIsEnabled(bool on) override;

    ENGINE_COMPONENT(UITabButton, Button)
};
