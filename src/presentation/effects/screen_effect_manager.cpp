/*
 * Keeps screen effects by name, loading each on first use and then only showing or hiding it. A
 * loaded copy is parented to the manager and hidden until Show, which restarts its tweens and may
 * set a timer to hide it. Drags and HideAll go to every effect held.
 */
#include "presentation/effects/screen_effect_manager.h"

#include "data/assets/resource_manager.h"
#include "engine/base/borrowed_list.h"
#include "engine/ui/tween.h"

ENGINE_REGISTER(BaseScreenEffect)
ENGINE_REGISTER(ScopeScreenEffect)
ENGINE_REGISTER(ScreenEffectManager)

void BaseScreenEffect::Show()
{
    SetActive(true);
    // Its fades play again from the start each time.
    engine::BorrowedList<Ref<engine::Tween>> tweens;
    GetObject().GetComponentsInChildren(*tweens, true);
    for (const Ref<engine::Tween>& tween : *tweens)
        tween->Restart();
    // An infinite effect, or one without a positive duration, stays until it is hidden.
    if (!isInfinite && duration > 0) {
        // The old timer goes first, so showing again restarts the full time: a 3-second effect
        // shown again after 2 seconds hides at 5, not at 3.
        CancelCall(&BaseScreenEffect::_TimedHide);
        CallAfter(duration, &BaseScreenEffect::_TimedHide);
    }
}

void BaseScreenEffect::Hide()
{
    SetActive(false);
}

void BaseScreenEffect::OnDeactivate()
{
    // Hiding early must also stop the timer, or it would cut short a later showing.
    CancelCall(&BaseScreenEffect::_TimedHide);
}

void ScopeScreenEffect::Reset()
{
    GetObject().SetRotation({1, 0, 0, 0});
}

void ScopeScreenEffect::OnDrag(float delta_x, float /*delta_y*/)
{
    // The limit holds for one drag event, not for the sum: with weight 0.5 and limit 10, a drag of
    // 30 turns by 10 instead of 15.
    const float turn = std::clamp(delta_x * scopeRotationWeight, -_maxRotation, _maxRotation);
    SceneObject& object = GetObject();
    object.SetLocalRotation(object.LocalRotation() * engine::FromEuler({0, 0, turn}));
}

void ScreenEffectManager::OnCreate()
{
    for (const Ref<BaseScreenEffect>& effect : preLoadList) {
        if (!effect)
            continue;
        _screenEffects[effect->GetObject().name] = effect;
        effect->Hide();
    }
}

Ref<BaseScreenEffect> ScreenEffectManager::Find(const std::string& name) const
{
    return _screenEffects.ValueOr(name);
}

bool ScreenEffectManager::Load(const Ref<SceneObject>& templateObject, const std::string& path)
{
    if (!templateObject)
        return false;
    const Ref<SceneObject> copy = engine::Instantiate(templateObject);
    const Ref<BaseScreenEffect> effect = copy->GetComponent<BaseScreenEffect>();
    if (!effect) {
        // The copy exists before its component can be checked, so a template without one must not
        // leave it behind.
        copy->DestroyNow();
        return false;
    }
    copy->SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
    copy->ResetLocalTransform();
    _screenEffects[path] = effect;
    effect->Hide();
    return true;
}

bool ScreenEffectManager::Load(const std::string& assetBundleName, const std::string& name)
{
    // False also means already loaded, which is why Show asks IsLoaded before it calls Load.
    if (name.empty() || IsLoaded(name))
        return false;
    const std::string bundle = assetBundleName.empty() ? std::string(kOwnBundle) : assetBundleName;
    const Ref<SceneObject> original =
        ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundle, name, LoadedAssetType::InGameAsset);
    return Load(original, name);
}

bool ScreenEffectManager::Show(const Ref<SceneObject>& templateObject)
{
    if (!templateObject)
        return false;
    const std::string& name = templateObject->name;
    // The template's name is the key, so a second template of the same name shows the effect
    // already held.
    if (!IsLoaded(name) && !Load(templateObject, name))
        return false;
    Find(name)->Show();
    return true;
}

bool ScreenEffectManager::Show(const std::string& assetBundle, const std::string& name)
{
    if (!IsLoaded(name) && !Load(assetBundle, name))
        return false;
    Find(name)->Show();
    return true;
}

void ScreenEffectManager::Hide(const std::string& name)
{
    if (const Ref<BaseScreenEffect> effect = Find(name))
        effect->Hide();
}

void ScreenEffectManager::Reset(const std::string& name)
{
    if (const Ref<BaseScreenEffect> effect = Find(name))
        effect->Reset();
}

void ScreenEffectManager::HideAll()
{
    for (const auto& [name, effect] : _screenEffects) {
        if (effect)
            effect->Hide();
    }
}

void ScreenEffectManager::OnDrag(float delta_x, float delta_y)
{
    for (const auto& [name, effect] : _screenEffects) {
        if (effect)
            effect->OnDrag(delta_x, delta_y);
    }
}

void ScreenEffectManager::ShowUI(bool show)
{
    // Showing the UI again does not bring back the effects that were hidden.
    if (!show)
        HideAll();
}
