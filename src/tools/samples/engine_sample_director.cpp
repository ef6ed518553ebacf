/*
 * Drives a small demonstration scene with a walking figure, a part blown off by physics and a
 * picture effect. Activation subscribes to the walker's events and schedules the blast and the
 * effect toggle; the buttons drawn each frame call the same two methods. The event handler only
 * stores a count and a text, which the frame method displays.
 */
#include "tools/samples/engine_sample_director.h"

#include "engine/anim/skeleton.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/image_effect.h"
#include "engine/scene/time.h"
#include "engine/ui/immediate_gui.h"

ENGINE_REGISTER(EngineSampleDirector, Explode, ToggleGrey)

namespace {

constexpr Vec2 kButtonSize{190, 44};
constexpr float kMargin = 16;

} // namespace

void EngineSampleDirector::OnActivate()
{
    walker->onEvent.Add(this, &EngineSampleDirector::_OnWalkerEvent);
    _walkStart = walker->GetObject().LocalPosition().x;
    CallAfter(explodeAfter, &EngineSampleDirector::Explode);
    CallAfter(greyAfter, &EngineSampleDirector::ToggleGrey);
}

void EngineSampleDirector::OnDeactivate()
{
    // The walker may already be gone when this object is deactivated.
    if (walker)
        walker->onEvent.RemoveAll(this);
}

void EngineSampleDirector::Explode()
{
    // A resting body may be asleep, so it is woken before the impulse.
    part->WakeUp();
    part->AddExplosionForce(blastForce, blast->Position(), blastRadius, upwardsModifier, engine::ForceMode::Impulse);
}

void EngineSampleDirector::ToggleGrey()
{
    grey->SetEnabled(!grey->IsEnabled());
}

void EngineSampleDirector::_OnWalkerEvent(int, const engine::SkeletonEvent& event)
{
    ++steps;
    lastStep = Format("{0} {1}", event.name, event.stringValue);
}

void EngineSampleDirector::OnFrame()
{
    SceneObject& shown = walker->GetObject();
    Vec3 at = shown.LocalPosition();
    at.x += walkSpeed * engine::Time::Delta();
    // Past the end the walker jumps back to its start, and the overshoot is dropped.
    if (at.x > _walkStart + walkLength)
        at.x = _walkStart;
    shown.SetLocalPosition(at);

    engine::ImmediateGui::Label({kMargin, kMargin}, {420, 28}, "Engine samples", {.fontSize = 22, .bold = true});
    engine::ImmediateGui::Label({kMargin, kMargin + 30}, {420, 24},
                                Format("Walker events: {0}   last: {1}", steps, lastStep), {.fontSize = 16});
    if (engine::ImmediateGui::Button({kMargin, kMargin + 64}, kButtonSize, "Blow the part off"))
        Explode();
    if (engine::ImmediateGui::Button({kMargin, kMargin + 64 + kButtonSize.y + 8}, kButtonSize, "Grey picture"))
        ToggleGrey();
}
