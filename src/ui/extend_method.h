#pragma once

#include "core/prelude.h"

#include <span>

namespace engine {
class Panel;
}

/// Restacks a panel together with the panels inside it, keeping their order.
namespace ExtendMethod {

/// The lowest panel of `over` lands one above the highest of `below`.
void SetLayerOver(engine::Panel& over, engine::Panel& below);
void SetLayerOver(engine::Panel& over, std::span<const Ref<engine::Panel>> belowPanels);
/// The lowest panel of `over` lands one above the depth.
void SetLayerOver(engine::Panel& over, int highest);
void SetLayerZero(engine::Panel& over);

} // namespace ExtendMethod
