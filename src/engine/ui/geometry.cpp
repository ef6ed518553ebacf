/*
 * Reads insets from a pair, mirrored to opposite sides, or from four numbers; on failure `value`
 * stays untouched.
 */
#include "engine/ui/geometry.h"

namespace engine {

bool ParseText(std::string_view text, Insets& value)
{
    if (Vec2 pair; ParseText(text, pair))
        value = {pair.x, pair.y, pair.x, pair.y};
    else if (Vec4 sides; ParseText(text, sides))
        value = {sides.x, sides.y, sides.z, sides.w};
    else
        return false;
    return true;
}

} // namespace engine
