#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_gun.h"

namespace engine {
class Button;
class Label;
class Picture;
class Sprite;
} // namespace engine
class ShooterBase;

/// The two slots of the controlled shooter's guns; a swap slides the front one back and the back one forward.
class BattleGunSwapUIController : public Component {
public:
    void SetShooter(const Ref<ShooterBase>& shooter);
    /// On every gun change.
    void ChangeStart();
    /// When the gun manager has finished changing to the gun of that slot.
    void ChangeEnd(GunSlot slot);
    void ShowUI(bool show) { SetActive(show); }

    OptionalRef<engine::Button> swapButton;
    Ref<engine::Picture> gun1;
    Ref<engine::Picture> gun2;
    Ref<engine::Sprite> slot1;
    Ref<engine::Sprite> slot2;
    float swappingSpeed = 1;
    float backSlotAlpha = 0.2f;
    Ref<engine::Label> gunName;

    Ref<engine::Sprite> frontSlot() const { return _frontSlot; }

private:
    /// A swap's fade stops when the widget is hidden halfway through it: shown again, each frame takes the alpha of
    /// its place.
    void OnActivate() override;
    void _InitSlot();
    void _SetGunIcons();
    void _UpdateSlot(GunSlot frontSlot);
    Routine _ChangeSlotAlpha(Ref<engine::Sprite> leaving, Ref<engine::Sprite> arriving, float duration);
    static void _SetDepths(const std::vector<Ref<engine::Sprite>>& sprites, int first);

    OptionalRef<ShooterBase> _owner;
    Vec3 _front{};
    Vec3 _back{};
    OptionalRef<engine::Sprite> _frontSlot;
    OptionalRef<engine::Sprite> _backSlot;
    std::vector<Ref<engine::Sprite>> _frontSprites;
    std::vector<Ref<engine::Sprite>> _backSprites;
    RoutineHandle _changeSlotAlpha;

    ENGINE_COMPONENT(BattleGunSwapUIController, Component, swapButton, gun1, gun2, slot1, slot2, swappingSpeed,
                     backSlotAlpha, gunName)
};
