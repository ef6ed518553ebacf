// How armory widgets put pictures and values on screen.
#pragma once

#include "ui/widgets.h"

namespace ArmoryArt {

/// Shows or hides the widget's object; nothing when the layout has no such widget.
template <class W>
void Show(const OptionalRef<W>& widget, bool on)
{
    if (widget)
        widget->GetObject().SetActive(on);
}
inline void Show(const OptionalRef<SceneObject>& object, bool on)
{
    if (object)
        object->SetActive(on);
}

/// Puts the picture named in a bundle on the widget, as screens outside a battle load them.
void ShowTexture(const OptionalRef<Picture>& widget, const std::string& bundle, const std::string& name);

/// "{0}" over "{1}", as counts of cards and points are shown.
std::string PerMax(uint64_t value, uint64_t maxValue);

/// A share for a bar; a whole bar when nothing is needed.
float Ratio(double value, double whole);

} // namespace ArmoryArt
