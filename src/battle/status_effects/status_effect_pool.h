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

    /// A copy of the look of that name that an ended effect showed, set back to its template, or a new copy.
    Ref<SceneObject> TakeLook(const std::string& name);
    /// A look of an ended effect: hidden, its parts set back to their templates' values and given a new identity, and
    /// kept for the next effect that shows it. One that was not taken from here is destroyed.
    void GiveLook(const Ref<SceneObject>& look);
    /// Makes a copy of each look that is not kept yet, at the loading of the battle.
    void FillLooks(const std::vector<std::string>& names);
    /// Looks kept and ready to be taken.
    size_t KeptLookCount() const { return _looks.size(); }

private:
    /// A look's template, found once by its name.
    struct LookTemplate {
        std::string name;
        Ref<SceneObject> original;
    };
    const LookTemplate& _LookTemplate(const std::string& name);

    void OnCreate() override;
    void OnDestroy() override;
    /// At the end of the frame: sets the effects given in it back and keeps them.
    void _Park();

    std::vector<Ref<zqStatusEffectBase>> _given;
    std::vector<Ref<zqStatusEffectBase>> _kept;
    std::vector<LookTemplate> _lookTemplates;
    std::vector<Ref<SceneObject>> _looks;
    /// Holds the kept effects, inactive.
    Ref<SceneObject> _shelf;

    ENGINE_COMPONENT(StatusEffectPool, Component)
};
