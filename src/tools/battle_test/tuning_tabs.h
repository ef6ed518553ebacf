#pragma once

#include "ui/widgets.h"

class zqTabUI;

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
