// Particle effects among widgets. Their distances and sizes are in units of the interface.
#pragma once

#include "engine/render/particle_system.h"
#include "ui/controls/grades.h"
#include "ui/template_holder.h"

/// Draws the particles of its object's system at its own place in the order of the widgets.
class UIParticleWidget : public Widget {
public:
    /// Gives one to every particle system in an effect.
    static void Host(const SceneObject& effect);

private:
    void OnCreate() override;
    void Draw(engine::Painter& painter) override;

    Ref<engine::ParticleSystem> _system;

    ENGINE_COMPONENT(UIParticleWidget, Widget)
};

/// Holds a particle effect, and keeps the effects' bundle loaded meanwhile.
class ParticleSystemTemplate : public TemplateHolder<engine::ParticleSystem> {
public:
    void InitTemplate() override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    /// Otherwise the copy is made at its creation.
    bool manualInit = false;

    ENGINE_COMPONENT(ParticleSystemTemplate, TemplateHolder, manualInit)
};

/// Shows a grade as one of several held objects. Unlike the grade arrays, the list starts at grade 1.
template <class Holder>
class GradeObjectTemplate : public ZantoUIGrade {
public:
    virtual void InitObject() = 0;
    bool IsValidIndex(int64_t index) const { return index >= 0 && index < std::ssize(gradeObjectList); }

protected:
    void OnCreate() override
    {
        if (InitOnCreate)
            InitObject();
    }

    std::vector<Ref<Holder>> gradeObjectList;
    bool InitOnCreate = false;

    ENGINE_COMPONENT_BASE(ZantoUIGrade, gradeObjectList, InitOnCreate)
};

class GradeObjectParticleSystem : public GradeObjectTemplate<ParticleSystemTemplate> {
public:
    void InitObject() override { DisableAll(); }
    /// A grade without an effect is logged and shows the first.
    void SetGrade(UIGrade grade) override;
    void DisableAll() { _ShowOnly(-1); }

private:
    void _ShowOnly(int64_t index);

    ENGINE_COMPONENT(GradeObjectParticleSystem, GradeObjectTemplate)
};

/// Adds a copy of an effect under its object each time it is activated.
class UIEffect : public Component {
    void OnActivate() override;

    Ref<SceneObject> effectTemplate;
    OptionalRef<engine::Panel> targetPanel;
    int addRenderQueue = 0;

    ENGINE_COMPONENT(UIEffect, Component, effectTemplate, targetPanel, addRenderQueue)
};
