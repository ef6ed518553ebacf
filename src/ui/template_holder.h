#pragma once

#include "core/prelude.h"

/// What holders of any type share.
class TemplateHolderBase : public Component {
protected:
    /// Loads a bundle that nobody has loaded yet; UnloadAssetBundle then releases that load and no other.
    void LoadAssetBundle(const std::string& bundleName);
    void UnloadAssetBundle(const std::string& bundleName);
    void _ReportMissingTemplate() const;

private:
    bool needBundleUnload = false;
};

/// Stands where a shared widget is to appear, and copies that under itself when it is first asked for it.
///
///     class RewardCardTemplate : public TemplateHolder<RewardCard> {
///         ENGINE_COMPONENT(RewardCardTemplate, TemplateHolder)
///     };
///
///     <Stack with="RewardCardTemplate" template="@RewardCard" bind="card"/>
template <class T>
class TemplateHolder : public TemplateHolderBase {
public:
    /// Empty, and reported, when there is no template.
    Ref<T> Instance()
    {
        if (!loadedTemplate)
            InitTemplate();
        return loadedTemplate;
    }

    virtual void InitTemplate()
    {
        if (loadedTemplate)
            return;
        if (!template_) {
            _ReportMissingTemplate();
            return;
        }
        loadedTemplate = engine::Instantiate(Ref<T>{template_}, GetObject());
        if constexpr (std::same_as<T, SceneObject>)
            loadedTemplate->ResetLocalTransform();
        else
            loadedTemplate->GetObject().ResetLocalTransform();
    }

protected:
    Ref<T> template_;
    OptionalRef<T> loadedTemplate;

    ENGINE_COMPONENT_BASE(TemplateHolderBase, template_, loadedTemplate)
};

/// Holds any object.
class TransformTemplate : public TemplateHolder<SceneObject> {
    ENGINE_COMPONENT(TransformTemplate, TemplateHolder)
};
