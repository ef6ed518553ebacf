/*
 * Forwards to Hierarchy, sparing callers of this function its header.
 */
#include "engine/scene/kept_copies.h"

#include "engine/scene/hierarchy.h"

namespace engine {

void PrepareKeptCopy(SceneObject& copy)
{
    Hierarchy::PrepareKeptCopy(copy);
}

} // namespace engine
