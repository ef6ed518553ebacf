#pragma once

#include "core/prelude.h"

/// An overlay laid over the battle view: blood on a head hit, the low-health warning, a gun's scope. It shows for
/// `duration` seconds of game time, or until hidden when it `isInfinite` or has no duration.
class BaseScreenEffect : public Component {
public:
    virtual void Show();
    virtual void Hide();
    virtual void Reset() {}
    virtual void OnDrag(float delta_x, float delta_y) {}
    virtual void OnCrouch() {}
    virtual void OnUncrouch() {}

    float duration = 0;
    bool isInfinite = false;

protected:
    /// Whenever its object goes, a timed hide goes with it.
    void OnDeactivate() override;

private:
    void _TimedHide() { Hide(); }

    ENGINE_COMPONENT(BaseScreenEffect, Component, duration, isInfinite)
};

/// A sniper's scope, which turns a little with each drag of the aim and stands upright again when reset.
class ScopeScreenEffect : public BaseScreenEffect {
public:
    static constexpr float _maxRotation = 15;

    void Reset() override;
    void OnDrag(float delta_x, float delta_y) override;

    float scopeRotationWeight = 0.3f;

    ENGINE_COMPONENT(ScopeScreenEffect, BaseScreenEffect, scopeRotationWeight)
};

/// The battle screen's overlays by name: each is made from its template the first time it is shown, and kept.
class ScreenEffectManager : public Component {
public:
    /// False when the overlay cannot be loaded.
    bool Show(const Ref<SceneObject>& templateObject);
    bool Show(const std::string& assetBundle, const std::string& name);
    void Hide(const std::string& name);
    void Reset(const std::string& name);
    void HideAll();
    /// Passes an aim drag on to every overlay.
    void OnDrag(float delta_x, float delta_y);
    /// Hiding the screen hides every overlay; showing it shows none again.
    void ShowUI(bool show);

    /// Enters a copy of the template under `path`, hidden. False without a template or an overlay on it.
    bool Load(const Ref<SceneObject>& templateObject, const std::string& path);
    /// Also false when the name is already loaded.
    bool Load(const std::string& assetBundleName, const std::string& name);
    bool IsLoaded(const std::string& name) const { return _screenEffects.contains(name); }
    Ref<BaseScreenEffect> Find(const std::string& name) const;

    /// Overlays that come with the screen.
    std::vector<Ref<BaseScreenEffect>> preLoadList;

private:
    void OnCreate() override;

    OrderedMap<std::string, Ref<BaseScreenEffect>> _screenEffects;
    /// Where overlays that name no bundle of their own come from: the battle screen's.
    static constexpr char kOwnBundle[] = "ui_battle";

    ENGINE_COMPONENT(ScreenEffectManager, Component, preLoadList)
};
