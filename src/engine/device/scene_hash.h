#pragma once

#include "engine/net/recording.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A hash of all that a replay must reproduce: every object, active or not, with its place in the tree, its transform,
/// its components and the texts its labels show. `walked` gets the objects in the order of the hash's pairs. Unless
/// `whole`, the scene's own hash, over the objects' pairs, is left at nought: they decide it, and a replay that has
/// its record's pairs compares those.
RecordedHash HashScene(std::vector<Ref<SceneObject>>* walked = nullptr, bool whole = true);

/// "Root/Child/Grandchild", for messages.
std::string PathOf(const SceneObject& object);

} // namespace engine
