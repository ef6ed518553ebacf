// The widgets that nearly every screen is made of, under their short names.
#pragma once

#include "core/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

using engine::Button;
using engine::Label;
using engine::Localize;
using engine::MethodCall;
using engine::Picture;
using engine::ScrollView;
using engine::Slider;
using engine::Sprite;
using engine::Toggle;
using engine::Widget;
