#pragma once

#include "core/prelude.h"

class zqStatusEffectBase;

/// The ended status effects of one player's holders, kept whole with their action and condition holders so that the
/// next effect is built on one of them rather than copied anew from the templates. An effect given back stays as it
/// is until the end of the frame, as a destroyed one would, for the code of that step still runs on it. Then it is set
/// back to its templates' values and takes a new identity: whatever still refers to the ended effect reads it as
/// gone, and never meets the next effect in its place.
class StatusEffectPool : public Component {
public:
    /// A kept effect, inactive and ready to be built, or none.
    Ref<zqStatusEffectBase> Take();
    /// An effect that its holder has deleted: inactive, out of every list, its conditions told.
    void Give(const Ref<zqStatusEffectBase>& effect);
    /// Builds effects from the templates until that many are kept, at the loading of the battle, so that the first
    /// effects of the duel are taken from the pool as the later ones are.
    void Fill(size_t count);
    /// Effects kept and ready to be taken.
    size_t KeptCount() const { return _kept.size(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// At the end of the frame: sets the effects given in it back and keeps them.
    void _Park();

    std::vector<Ref<zqStatusEffectBase>> _given;
    std::vector<Ref<zqStatusEffectBase>> _kept;
    /// Holds the kept effects, inactive.
    Ref<SceneObject> _shelf;

    ENGINE_COMPONENT(StatusEffectPool, Component)
};
