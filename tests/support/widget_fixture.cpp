/*
 * Wraps the given elements in a template, makes a screen from it and remembers that as the one Get
 * searches.
 */
#include "support/widget_fixture.h"

#include "data/assets/asset_bundle_controller.h"
#include "engine/scene/templates.h"

using namespace engine;

WidgetTest::WidgetTest()
{
    AssetBundleController::Instance()->UsePackedBundles();
}

WidgetTest::~WidgetTest()
{
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

Ref<SceneObject> WidgetTest::Show(std::string_view elements)
{
    // The count makes the name new for each call: Screen1, then Screen2.
    const std::string name = Format("Screen{0}", ++_screenCount);
    Templates::Add(
        Format(R"(<Templates><Template name="{0}"><UIRoot>{1}</UIRoot></Template></Templates>)", name, elements));
    return _screen = Templates::Instantiate(name);
}
