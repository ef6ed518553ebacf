#pragma once

#include "ui/widgets.h"

/// Which side of a picture stays as it is when the other follows the texture's shape.
ENGINE_ENUM(AspectSource, Free, BasedOnWidth, BasedOnHeight);

namespace UIWidgetExtension {

void ResetAspect(Picture& widget, AspectSource type);

/// Springs until the cell at `index` of the view's first grid (or row or column) is at the start of the view.
/// An index beyond the last that can get there stops one short of that.
void AutoScrollToTarget(ScrollView& scrollView, int index, engine::Movement movement,
                        const Callback<>& onFinished = {});

} // namespace UIWidgetExtension
