/*
 * Loads and destroys scenes, each kept as a holder object in the world's scene list, whose
 * children are the scene's root objects. A load has two steps: Prepare turns a name into an
 * expanded element tree or a failure text, and _Load builds it and puts it in the list. Load runs
 * both in the call, while the background queue spreads them over turns of the Input phase. Reading
 * ahead runs in that phase too. Both handlers are registered when work arrives and removed when it
 * runs out.
 */
#include "engine/scene/scenes.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/hierarchy.h"
#include "engine/scene/template_expander.h"
#include "engine/scene/templates.h"
#include "engine/scene/world_state.h"

#include <algorithm>
#include <deque>
#include <set>

namespace engine {

ENGINE_REGISTER(KeptAcrossScenes)

namespace {

using detail::TheWorld;

Global<std::deque<Shared<SceneLoad>>> queue;

/// What ReadAhead has still to look up, and to look into, by kind and name.
struct ReadingAhead {
    std::deque<std::pair<std::string, std::string>> toFind;
    std::deque<std::pair<std::string, std::string>> toLookInto;
    // Names queued in this run. Templates that use each other, or one used twice, are thus queued
    // only once.
    std::set<std::pair<std::string, std::string>> met;
};

Global<ReadingAhead> readingAhead;

/// Null when there is none or it is broken, which its load will tell.
const XmlElement* DefinitionOrNone(const std::pair<std::string, std::string>& name)
{
    try {
        return name.first == "Include" ? IncludedDefinition(name.second)
                                       : Templates::Definition(name.first, name.second);
    } catch (const DataError&) {
        return nullptr;
    }
}

/// Fills in what PrepareScene gives, or why there is nothing.
void Prepare(const std::string& name, std::optional<XmlElement>& prepared, std::string& failure)
{
    try {
        prepared = Templates::PrepareScene(name);
        if (!prepared)
            failure = Format("There is no scene named \"{0}\"", name);
    } catch (const DataError& error) {
        failure = error.what();
    }
}

Ref<SceneObject> BuildOrLog(const std::string& name, const std::optional<XmlElement>& prepared,
                            const std::string& failure)
{
    if (!prepared) {
        Log::Error(failure);
        return {};
    }
    try {
        return Templates::BuildScene(name, *prepared);
    } catch (const DataError& error) {
        Log::Error(error.what());
    }
    return {};
}

void DestroyScene(const Ref<SceneObject>& holder)
{
    // Hooks may add to the scene, or load another one and so destroy this one first.
    while (holder && holder->ChildCount() > 0) {
        // A copy, since hooks may change the child list during the loop. A root moved below
        // another object or out of this scene meanwhile is passed over.
        const std::vector<Ref<SceneObject>> roots = holder->Children();
        for (const Ref<SceneObject>& root : roots) {
            if (root && !root->Parent() && root->IsWithin(*holder))
                root->DestroyNow();
        }
        if (holder->Children() == roots) // Only what is already dying, further up the call stack, is left.
            break;
    }
    auto& scenes = TheWorld().scenes;
    // Not found when a hook has already had this scene destroyed. Otherwise the holder moves to
    // the graveyard, so it is not freed inside this call.
    if (const auto owner = std::ranges::find(scenes, holder.Get(), &std::unique_ptr<SceneObject>::get);
        owner != scenes.end()) {
        TheWorld().graveyard.push_back(std::move(*owner));
        TheWorld().freeWholeGraveyard = true;
        scenes.erase(owner);
    }
}

} // namespace

bool Scenes::Load(const std::string& name, LoadMode mode)
{
    std::optional<XmlElement> prepared;
    std::string failure;
    Prepare(name, prepared, failure);
    return _Load(name, mode, prepared, failure);
}

bool Scenes::_Load(const std::string& name, LoadMode mode, const std::optional<XmlElement>& prepared,
                   const std::string& failure)
{
    const Ref<SceneObject> content = BuildOrLog(name, prepared, failure);
    if (!content)
        return false;

    auto& scenes = TheWorld().scenes;
    std::vector<Ref<SceneObject>> replaced;
    // Noted down first, because DestroyScene erases from the list. An additive load notes nothing.
    for (size_t i = 0; mode == LoadMode::Whole && i < scenes.size(); ++i)
        replaced.emplace_back(*scenes[i]);
    // Joins the list before the old scenes leave it, so the list is not empty while their hooks
    // run.
    SceneObject& holder = *scenes.emplace_back(Hierarchy::MakeHolder(name, true));
    for (const Ref<SceneObject>& scene : replaced)
        DestroyScene(scene);

    // The built objects sit under a temporary root and must leave it before it is destroyed, or
    // they would go with it.
    Hierarchy::AdoptChildren(*content, holder);
    content->DestroyNow();
    Hierarchy::Refresh(holder);
    loaded.Raise(holder.name, mode);
    return true;
}

Shared<SceneLoad> Scenes::LoadInBackground(std::string name, LoadMode mode)
{
    if (queue->empty())
        World::On(Phase::Input).Add(&Scenes::_AdvanceQueue);
    return queue->emplace_back(Make<SceneLoad>(std::move(name), mode));
}

void Scenes::CancelBackgroundLoads()
{
    queue->clear();
    World::On(Phase::Input).Remove(&Scenes::_AdvanceQueue);
}

void Scenes::ReadAhead(const std::string& name)
{
    ReadingAhead& reading = *readingAhead;
    if (reading.toFind.empty() && reading.toLookInto.empty())
        World::On(Phase::Input).Add(&Scenes::_ReadOn);
    if (reading.met.emplace("Scene", name).second)
        reading.toFind.emplace_back("Scene", name);
}

void Scenes::_ReadOn()
{
    // A definition found first costs the reading of its file, which is a frame's share; one that is only looked into
    // costs little, as do names that are no definition.
    ReadingAhead& reading = *readingAhead;
    // For a scene A that uses a template B and an unknown name C, the first turn finds A. The
    // second looks into A, queues B and C, and finds B. The third passes over C, looks into B and,
    // if that uses nothing new, ends.
    while (!reading.toFind.empty() || !reading.toLookInto.empty()) {
        if (!reading.toFind.empty()) {
            std::pair<std::string, std::string> name = std::move(reading.toFind.front());
            reading.toFind.pop_front();
            if (DefinitionOrNone(name)) {
                reading.toLookInto.push_back(std::move(name));
                return;
            }
            continue;
        }
        const std::pair<std::string, std::string> name = std::move(reading.toLookInto.front());
        reading.toLookInto.pop_front();
        // Only the name was kept since it was found, so the definition is looked up again; it may
        // be gone by now.
        if (const XmlElement* definition = DefinitionOrNone(name)) {
            ForEachNameUsed(*definition, [&](std::string_view kind, const std::string& used) {
                if (reading.met.emplace(kind, used).second)
                    reading.toFind.emplace_back(kind, used);
            });
        }
    }
    reading.met.clear(); // A later read ahead looks again, as files may have been let go meanwhile.
    World::On(Phase::Input).Remove(&Scenes::_ReadOn);
}

void Scenes::_AdvanceQueue()
{
    if (queue->empty())
        return;
    const Shared<SceneLoad> load = queue->front();
    // Progress is 0 only on the first turn, which sets it to 0.9 and prepares. Later turns find
    // 0.9 and go on from here.
    if (std::exchange(load->_progress, SceneLoad::kReadyProgress) == 0) {
        Prepare(load->_name, load->_prepared, load->_failure);
        return;
    }
    if (!load->allowActivation)
        return;
    // Leaves the queue before _Load, whose hooks may queue or cancel loads. A load queued there
    // can then find the queue empty and register the handler anew, and a cancel cannot leave this
    // pop with an empty queue.
    queue->pop_front();
    if (queue->empty())
        World::On(Phase::Input).Remove(&Scenes::_AdvanceQueue);
    _Load(load->_name, load->_mode, load->_prepared, load->_failure);
    load->_prepared.reset();
    // Set last, so listeners of loaded still see the load as not done.
    load->_progress = 1;
}

void Scenes::Unload(std::string_view name)
{
    auto& scenes = TheWorld().scenes;
    // Starts past the first scene, which therefore stays even if its name matches. With Menu,
    // Level and Level loaded, "Level" removes the second entry and keeps the third. An unknown
    // name does nothing.
    const auto holder = std::find_if(scenes.begin() + 1, scenes.end(), [&](auto& each) { return each->name == name; });
    if (holder != scenes.end())
        DestroyScene(**holder);
}

std::string Scenes::ActiveName()
{
    return TheWorld().ActiveScene().name;
}

std::vector<std::string> Scenes::LoadedNames()
{
    std::vector<std::string> names;
    for (const auto& holder : TheWorld().scenes)
        names.push_back(holder->name);
    return names;
}

bool Scenes::IsLoaded(std::string_view name)
{
    return std::ranges::any_of(TheWorld().scenes, [&](const auto& holder) { return holder->name == name; });
}

} // namespace engine
