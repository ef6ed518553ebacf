#pragma once

#include "engine/device/application.h"
#include "engine/ui/widget.h"
#include "support/log_capture.h"
#include "support/player.h"

#include <gmock/gmock.h>

/// An empty screen with all content at hand and a player in front of it. Logged errors fail the test.
class WidgetTest : public testing::Test {
protected:
    WidgetTest();
    ~WidgetTest() override;

    /// Puts the elements on a screen of their own and gives its root.
    engine::Ref<engine::SceneObject> Show(std::string_view elements);

    /// A component of the object of that name, shown or not, on the screen made last.
    template <class T = engine::Widget>
    engine::Ref<T> Get(std::string_view name) const
    {
        return _screen->FindDescendant(name)->GetComponent<T>();
    }

    LogCapture log;
    engine::Application application;
    Player player{application};

private:
    engine::Ref<engine::SceneObject> _screen;
    int _screenCount = 0;
};
