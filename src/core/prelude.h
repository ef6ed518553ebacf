// The engine's vocabulary, as all game code uses it without a prefix.
#pragma once

#include "engine/base/any.h"
#include "engine/base/callback.h"
#include "engine/base/date_time.h"
#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/base/format.h"
#include "engine/base/global.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/base/reflection.h"
#include "engine/base/shared.h"

using engine::Any;
using engine::Callback;
using engine::Color;
using engine::DateTime;
using engine::EnumName;
using engine::Event;
using engine::Format;
using engine::FormatValue;
using engine::Global;
using engine::GlobalEvent;
using engine::Make;
using engine::OptionalRef;
using engine::OrderedMap;
using engine::ParseEnum;
using engine::Quat;
using engine::Ref;
using engine::Shared;
using engine::TimeSpan;
using engine::Unowned;
using engine::Vec2;
using engine::Vec3;
