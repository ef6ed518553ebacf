#include "support/widget_fixture.h"

#include "engine/base/files.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "engine/ui/sprite_library.h"

using namespace engine;

WidgetTest::WidgetTest()
{
    for (const char* feature : {"theme", "sample"}) {
        for (const auto& file :
             std::filesystem::recursive_directory_iterator{Folders::Program() / "../../content" / feature}) {
            const Path& path = file.path();
            if (path.extension() == ".svg")
                SpriteLibrary::Add(path.stem(), *Files::Read(path));
            else if (path.extension() == ".xml")
                Templates::Add(*Files::Read(path), path);
            else if (path.extension() == ".csv")
                Localization::Load(*Files::Read(path));
        }
    }
}

WidgetTest::~WidgetTest()
{
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

Ref<SceneObject> WidgetTest::Show(std::string_view elements)
{
    const std::string name = Format("Screen{0}", ++_screenCount);
    Templates::Add(
        Format(R"(<Templates><Template name="{0}"><UIRoot>{1}</UIRoot></Template></Templates>)", name, elements));
    return _screen = Templates::Instantiate(name);
}
