#pragma once

#include "core/prelude.h"

namespace MasterData {
struct WASObject_CharacterInfo;
}
class ZantoCharacterAnimator;
class ZantoCharacterAvatar;

/// The place where a character's model is shown, on the layer "CharacterStand". It holds one model at a time.
class CharacterStand : public Component {
public:
    using OwnedCharacter = Shared<MasterData::WASObject_CharacterInfo>;

    static constexpr char kLayer[] = "CharacterStand";
    /// The object of the hideout's own stand.
    static constexpr char kHideoutStand[] = "MyCharacterStand";

    /// Makes a model the child of a stand, at its origin and on the layer that the screens' cameras pick.
    static void Place(const Ref<SceneObject>& model, SceneObject& stand, engine::Layer layer = kLayer);

    /// Shows the player's selected shooter, once.
    void OnStart();

    void SetAgitCharacter(const OwnedCharacter& info);
    void SetBattleCharacterInfo(const OwnedCharacter& info);
    /// A row of the non-player characters, posed as the opponent.
    void SetBattleJackCharacter(uint32_t id);

    // These strike the costume pose.
    void SetCostumeCharacter(const OwnedCharacter& info);
    void SetCostumeCharacter(uint32_t mid);
    void SetCostumeCharacter(uint32_t mid, uint32_t headCostume, uint32_t bodyCostume);

    void PlayReadyAnimation(bool isEnemy);
    void PlayCostumeAnimation();
    void PlayWalkAgitAnimation();
    void PlayLevelUpAnimation();
    void TrigSearchAnimation();

    uint32_t masterID = 1;
    /// Empty when the model is not of a character that is owned.
    OwnedCharacter characterInfo;
    Ref<SceneObject> characterModel;
    /// The player's character was put on the stand; cleared whenever a model is missing.
    bool isLoaded = false;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    void _Show(const Ref<SceneObject>& model);
    /// Empty without a model.
    Ref<ZantoCharacterAnimator> _Animator();

    /// Leaves it to a screen to put a model on it.
    bool manualLoad = false;
    Ref<ZantoCharacterAvatar> zantoAvatar;

    ENGINE_COMPONENT(CharacterStand, Component, manualLoad)
};
