/*
 * Draws particle systems as widgets, so that they take a place in the order of the interface. Both
 * ways of making an effect, the held template and the copy that UIEffect adds, end in
 * UIParticleWidget::Host, which gives the systems the widgets that paint them. The graded list
 * works on held templates and switches their instances on and off.
 */
#include "ui/effects/particle_effects.h"

#include "core/debug.h"
#include "core/plugin_util.h"
#include "ui/effects/render_queues.h"

ENGINE_REGISTER(UIParticleWidget);
ENGINE_REGISTER(ParticleSystemTemplate);
ENGINE_REGISTER(GradeObjectParticleSystem, DisableAll);
ENGINE_REGISTER(UIEffect);

namespace {

constexpr char kEffectBundle[] = "ui_uieffect";

} // namespace

void UIParticleWidget::Host(const SceneObject& effect)
{
    for (const auto& system : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // An object that already has a widget keeps it, so hosting the same effect again adds
        // nothing.
        if (!Widget::Of(system->GetObject()))
            system->GetObject().AddComponent<UIParticleWidget>();
    }
}

void UIParticleWidget::OnCreate()
{
    constexpr float kNominalSize = 2;
    _system = GetComponent<engine::ParticleSystem>();
    SetSize(Vec2{kNominalSize});
    SetAnchor(anchor == engine::Anchor::Auto ? engine::Anchor::Center : anchor);
    // Off the layer of the interface, so that its camera does not draw the particles a second time.
    GetObject().layer = "UIParticles";
}

void UIParticleWidget::Draw(engine::Painter& painter)
{
    const engine::SpriteArt* dot = engine::SpriteLibrary::Find("glow");
    if (!_system || !dot)
        return;
    engine::Paint paint{.texture = _system->texture.Get().Get(),
                        .additive = _system->shading == engine::Shading::Additive};
    for (const engine::Particle& particle : _system->Particles()) {
        const Vec2 middle{GetObject().ToLocal(particle.position)};
        const float radius = _system->SizeOf(particle) / 2;
        // A particle of size 6 with its middle at (10, 4) covers (7, 1) to (13, 7).
        const engine::Rect quad{middle - radius, middle + radius};
        if (paint.texture)
            painter.DrawQuad(quad, {{0, 1}, {1, 0}}, _system->ColorOf(particle) * _system->color, paint);
        else
            painter.DrawSprite(*dot, quad, _system->ColorOf(particle) * _system->color, paint);
    }
}

void ParticleSystemTemplate::InitTemplate()
{
    // A repeated call stops here, so a copy already held does not load the bundle again.
    if (loadedTemplate)
        return;
    LoadAssetBundle(kEffectBundle);
    TemplateHolder::InitTemplate();
    if (!loadedTemplate)
        return;
    UIParticleWidget::Host(loadedTemplate->GetObject());
}

void ParticleSystemTemplate::OnCreate()
{
    if (!manualInit)
        InitTemplate();
}

void ParticleSystemTemplate::OnDestroy()
{
    UnloadAssetBundle(kEffectBundle);
}

void GradeObjectParticleSystem::SetGrade(UIGrade grade)
{
    // Grade 3 is entry 2. The value is widened before the subtraction, so that grade 0 gives -1,
    // which fails the range check and falls back to entry 0.
    const int64_t index = int64_t{grade.value} - 1;
    if (!IsValidIndex(index))
        Debug::LogWarning(Format("GradeObjectParticleSystem - Invalid grade {0}", 0));
    _ShowOnly(IsValidIndex(index) ? index : 0);
}

void GradeObjectParticleSystem::_ShowOnly(int64_t index)
{
    // An index of -1 matches no entry and so hides them all, which DisableAll relies on.
    for (int64_t i = 0; IsValidIndex(i); ++i)
        gradeObjectList[i]->Instance()->SetActive(i == index);
}

void UIEffect::OnActivate()
{
    // A panel at depth 3 gives 300, to which `addRenderQueue` is added; without a panel the
    // addition stands alone.
    const int queue = targetPanel ? RenderQueueOf(*targetPanel) : 0;
    UIParticleWidget::Host(*PluginUtil::AddEffect(effectTemplate, GetObject(), queue + addRenderQueue));
}
