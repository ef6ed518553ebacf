// A graph action that only templates name, so it needs no header.

#include "core/prelude.h"
#include "engine/graph/state_graph.h"
#include "engine/render/renderer.h"

namespace {

/// Keeps the look of a renderer in a material variable of the graph, once: a look stored earlier stays. A renderer
/// here is its own one material. Materials name their shading, which drawing looks up afresh every time, so a stored
/// look needs no shader bound to it again.
class StoreMeterialAction : public engine::GraphAction {
    static constexpr int kMaterialCount = 1;

    void OnEnter() override
    {
        _Store();
        Finish();
    }

    void _Store()
    {
        const SceneObject& owner = targetRenderer ? *targetRenderer : Graph().GetObject();
        const Ref<engine::Renderer> renderer = owner.GetComponent<engine::Renderer>();
        if (Graph().Get<std::optional<engine::Material>>(storeMeterial))
            return;
        const int index = ValueOf(materialIndex);
        if (index < 0 || index >= kMaterialCount)
            return;
        Graph().Set(storeMeterial, std::optional<engine::Material>{renderer->GetMaterial()});
    }

    void CheckContent(engine::ContentCheck&) const override
    {
        const Ref<engine::GraphVariable> variable = Graph().FindVariable(storeMeterial);
        if (!variable || !variable->Get().TryGet<std::optional<engine::Material>>())
            throw engine::DataError("the graph has no material variable " + storeMeterial);
    }

    /// The graph's own object when empty.
    OptionalRef<SceneObject> targetRenderer;
    std::string storeMeterial;
    engine::GraphValue<int> materialIndex;

    ENGINE_COMPONENT(StoreMeterialAction, engine::GraphAction, targetRenderer, storeMeterial, materialIndex)
};
ENGINE_REGISTER(StoreMeterialAction)

} // namespace
