#pragma once

#include "ui/widgets.h"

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
