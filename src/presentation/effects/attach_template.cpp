/*
 * Attaches a copy of a template at creation, adopting a child of the same name if there is one,
 * and picks a random sky index. OnCreate calls the virtual Attach, so an effect also gets its
 * check for a missing copy.
 */
#include "presentation/effects/attach_template.h"

#include "core/plugin_util.h"
#include "engine/base/random.h"

ENGINE_REGISTER(AttachTemplate)
ENGINE_REGISTER(AttachEffect)
ENGINE_REGISTER(Atmosphere)

void AttachTemplate::Attach()
{
    if (!template_)
        return;
    // A copy keeps its template's name.
    for (const Ref<SceneObject>& child : GetObject().Children()) {
        if (child->name == template_->name) {
            _attachedObject = child;
            break;
        }
    }
    if (_attachedObject)
        return;
    const Ref<SceneObject> parent = pivot ? Ref<SceneObject>{pivot} : Ref<SceneObject>{GetObject()};
    _attachedObject = PluginUtil::Instantiate(template_, parent);
}

void AttachEffect::Attach()
{
    AttachTemplate::Attach();
    if (!_attachedObject)
        ZantoDebug::Debug::LogError(Format("AttachEffect - _attachedObject is null : {0}", GetObject().name));
}

void Atmosphere::OnCreate()
{
    // With no skies the index is 0, which is not a valid entry.
    index = skys.empty() ? 0 : engine::Random::Range(0, static_cast<int>(skys.size()));
}
