#pragma once

#include "core/prelude.h"

namespace DuelController {

/// Objects that go under another anchor for left-handed play, their offsets mirrored or not.
struct HandedObject {
    OptionalRef<SceneObject> destAncher;
    std::vector<OptionalRef<SceneObject>> targetObjects;
    bool invertXAxis = false;

    ENGINE_RECORD(HandedObject, destAncher, targetObjects, invertXAxis)
};

/// Rearranges the HUD for left-handed players when the battle HUD starts, unless the hand setting is the default.
class InitailizeDuelController : public Component {
public:
    void SetLeftHanded(const HandedObject& record);

    std::vector<HandedObject> leftHandedList;

private:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(InitailizeDuelController, Component, leftHandedList)
};

} // namespace DuelController
