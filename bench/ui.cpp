/*
 * Measures a crowded but unchanging screen in two ways: the draw calls of one frame, and the
 * allocations per frame once it has settled. Both benches create the application first, show the
 * same screen and drive it through RunFrames.
 */
#include "bench.h"
#include "engine/device/application.h"
#include "engine/render/graphics.h"
#include "engine/scene/templates.h"

namespace {

/// A scrolling grid of 500 cards, each a sprite and a label of its own, all on the screen at once.
void ShowBusyScreen()
{
    // 100 repeats of five icons make 500 rows, which 25 columns lay out 20 deep.
    engine::Templates::Add(R"(
        <Templates><Template name="Busy"><UIRoot><ScrollView><Grid columns="25" gap="2">
          <Repeat count="100"><Repeat each="gold gem car gun star">
            <Row image="card" height="34"><Sprite image="icon_$item" size="20"/><Label literal="차 $number" fontSize="14"/></Row>
          </Repeat></Repeat>
        </Grid></ScrollView></UIRoot></Template></Templates>)");
    engine::Templates::Instantiate("Busy");
}

void RunFrames(engine::Application& application, int count)
{
    for (int i = 0; i < count; ++i) {
        application.Step();
        engine::Graphics::DrawFrame();
    }
}

} // namespace

BENCH("ui-draw-calls")
{
    engine::Application application;
    ShowBusyScreen();
    RunFrames(application, 1);
    return engine::Graphics::LastFrame().drawCalls;
}

BENCH("ui-idle-allocations")
{
    constexpr int kFrames = 100;
    engine::Application application;
    ShowBusyScreen();
    RunFrames(application, 2);
    // The two frames before this keep the cost of building the screen out of the count; 250
    // allocations over the 100 frames would give 2.5.
    const size_t before = bench::Allocations();
    RunFrames(application, kFrames);
    return static_cast<double>(bench::Allocations() - before) / kFrames;
}
