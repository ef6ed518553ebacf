#pragma once

#include "core/prelude.h"
#include "engine/anim/animation_set.h"

namespace MasterData {
struct MasterCharacterInfo;
}
class ZantoMinionAnimator;

/// Shows one of the opponents of a mission on its preparation screen.
class NPCStand : public Component {
public:
    /// Without a row it is left empty.
    void SetCharacter(const Shared<MasterData::MasterCharacterInfo>& row);
    /// `readyPosition` picks the pose: 1, 2 or 3.
    void PlayReadyAnimation(float readyPosition);

    Ref<SceneObject> characterModel;
    /// The animator parameter that picks the ready pose.
    engine::AnimatorName readyPositionID;

private:
    void OnFirstFrame() override { readyPositionID = engine::AnimatorName{"ReadyPosition"}; }

    uint32_t NPCID = 0;

    ENGINE_COMPONENT(NPCStand, Component)
};

/// Shows a crew member who can be hired.
class MercenaryStand : public Component {
public:
    void Select(bool selected) { cursor->SetActive(selected); }
    void PlayChoosen();
    void ClearMercenary();

private:
    Ref<SceneObject> cursor;
    OptionalRef<ZantoMinionAnimator> minionAnimator;

    ENGINE_COMPONENT(MercenaryStand, Component, cursor, minionAnimator)
};

/// Goes beside a crew member's animator, and clears the stand once that leaves the state of being chosen.
class ShopChoosenBehaviour : public Component {
    void OnCreate() override;
    void _OnStateExit(const std::string& exited);

    std::string state = "ShopChoosen";

    ENGINE_COMPONENT(ShopChoosenBehaviour, Component, state)
};
