/*
 * Drives a scene of test components from an on-screen panel. Every frame it draws debug shapes at
 * the places the samples report, then lays out the readouts and buttons, and a clicked button
 * calls the matching public method directly. Those methods are also registered by name, and they
 * keep the counters that the panel and the marks read. The component references are used without
 * checks, so the scene must set them.
 */
#include "tools/samples/sample_stage_director.h"

#include "engine/ui/immediate_gui.h"
#include "tools/debug_draw/debug_draw.h"
#include "tools/debug_draw/line_maker.h"
#include "tools/debug_draw/line_renderer_path.h"
#include "tools/overlays/speed_show.h"
#include "tools/samples/effect_test.h"
#include "tools/samples/physics_samples.h"

ENGINE_REGISTER(SampleStageDirector, BendCurve, DrawRoute, PlaceCrate, StartSparks, StopSparks, FireRay)

namespace {

constexpr Vec2 kButtonSize{200, 40};
constexpr float kMargin = 16;
constexpr float kButtonGap = 6;
/// A point that the ray reached nearer than this is marked; a miss runs the ray's whole reach.
constexpr float kMarkedReach = 200;

constexpr Color kPointColor = Color::FromBytes(255, 176, 32);
constexpr Color kBendColor = Color::FromBytes(95, 208, 255);
constexpr Color kRayColor = Color::FromBytes(255, 90, 110);

} // namespace

void SampleStageDirector::BendCurve()
{
    // The bend starts on the first spot, so the first call takes it to the second.
    ++bends;
    // With three spots, successive calls pick indices 1, 2, 0 and then 1 again. The check for an
    // empty list also keeps the remainder from dividing by zero.
    if (!bendSpots.empty())
        bend->SetPosition(bendSpots[static_cast<size_t>(bends) % bendSpots.size()]);
    // Comes after the move, so the points are laid out with the bend in its new place.
    curve->Arrange();
}

void SampleStageDirector::DrawRoute()
{
    // Removes the last drawing first, so at most one route made here exists at a time.
    if (_drawnRoute)
        _drawnRoute->Destroy();
    _drawnRoute = route->CreatePath();
}

void SampleStageDirector::PlaceCrate()
{
    // The placer puts a crate down each time it is shown.
    cratePlacer->SetActive(false);
    // Switching on an object that is already on would not show it anew, hence the switch off just
    // before.
    cratePlacer->SetActive(true);
    ++crates;
}

void SampleStageDirector::StartSparks()
{
    // Only the wanted state is set here; starting the effect is left to the component itself.
    sparks->state = EFFECT_STATE_TEST::START;
}

void SampleStageDirector::StopSparks()
{
    sparks->state = EFFECT_STATE_TEST::STOP;
}

void SampleStageDirector::FireRay()
{
    ray->FireRay();
    // The first increment also switches the panel from its "no ray" text to the coordinates.
    ++rays;
}

void SampleStageDirector::OnFrame()
{
    // Marks are drawn before the buttons are handled, so what a click changes appears in them from
    // the next frame.
    _DrawMarks();
    _DrawPanel();
}

void SampleStageDirector::_DrawMarks() const
{
    const SceneObject& points = curve->GetObject();
    // Positions are read from the children each frame, so the marks follow the curve whenever it
    // is rearranged.
    for (int i = 0; i < points.ChildCount(); ++i)
        DebugDraw::DrawSphere(points.Child(i).Position(), 0.5f, kPointColor);
    DebugDraw::DrawCube(bend->Position(), bend->Rotation(), 0.2f, kBendColor);
    if (rays > 0 && glm::distance(ray->from, ray->to) < kMarkedReach)
        DebugDraw::DrawSphere(ray->to, 0.6f, kRayColor);
}

void SampleStageDirector::_DrawPanel()
{
    using engine::ImmediateGui;
    ImmediateGui::Label({kMargin, kMargin}, {460, 28}, "Sample stage", {.fontSize = 22, .bold = true});
    ImmediateGui::Label({kMargin, kMargin + 30}, {460, 22},
                        Format("Wanderer {0:F2} from its start   sweeper {1}", wanderer->speed,
                               sweeper->hitted->IsActiveSelf() ? "sees it" : "sees nothing"),
                        {.fontSize = 15});
    ImmediateGui::Label({kMargin, kMargin + 52}, {460, 22},
                        rays == 0 ? std::string{"No ray fired yet"}
                                  : Format("Ray {0}: ({1:F1}, {2:F1}, {3:F1}) to ({4:F1}, {5:F1}, {6:F1})", rays,
                                           ray->from.x, ray->from.y, ray->from.z, ray->to.x, ray->to.y, ray->to.z),
                        {.fontSize = 15});

    // The first button sits at 16 + 84 = 100 and each next one 46 lower, which puts the sixth at
    // 330.
    float y = kMargin + 84;
    // Draws one button and moves `y` on whether or not it was clicked, so the order of the calls
    // below is the order on screen.
    const auto button = [&](std::string_view text) {
        const bool clicked = ImmediateGui::Button({kMargin, y}, kButtonSize, text);
        y += kButtonSize.y + kButtonGap;
        return clicked;
    };
    if (button("Bend the curve"))
        BendCurve();
    if (button("Draw the route"))
        DrawRoute();
    // The text is formatted before the click is handled, so the new count shows one frame later.
    if (button(Format("Place a crate ({0})", crates)))
        PlaceCrate();
    if (button("Sparks on"))
        StartSparks();
    if (button("Sparks off"))
        StopSparks();
    if (button("Fire a ray"))
        FireRay();
}
