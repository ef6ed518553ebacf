#pragma once

#include "ui/widgets.h"

namespace ZANTO::Family {

/// A badge that shows either a plain dot or a count of new things, the dot winning. Subclasses decide which.
class FamilyRedDot : public Component {
public:
protected:
    void OnCreate() override;

    void _EnableDot(bool enable);
    void _SetNewCount(int count);
    void _ShowRedDot();
    void _CheckPriority();

private:
    Ref<SceneObject> dotObject;
    Ref<Label> newCount;
    bool _enableDot = false;
    int _newCount = 0;

    ENGINE_COMPONENT(FamilyRedDot, Component, dotObject, newCount)
};

} // namespace ZANTO::Family
