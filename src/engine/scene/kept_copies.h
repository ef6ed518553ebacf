#pragma once

namespace engine {

class SceneObject;

/// Readies a copy that is kept to be handed out again and again, such as a pool's, as it is made: each object and
/// component in it is given now what its first use in play would take from memory then, the lifeline that the first
/// reference to it makes and room for a routine. A pool hands its copies out in turn, so without this each copy's first
/// use comes whenever the turn reaches it, minutes into a battle.
void PrepareKeptCopy(SceneObject& copy);

} // namespace engine
