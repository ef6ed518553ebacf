#pragma once

#include "core/prelude.h"

/// The battle scene's folders, which it gives the game manager when it starts: the new players hang under
/// `playersRoot`.
class BattleFolders : public Component {
public:
    Ref<SceneObject> playersRoot;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(BattleFolders, Component, playersRoot)
};
