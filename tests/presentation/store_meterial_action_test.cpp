/*
 * Runs a small state graph that stores a block's material in a graph variable and puts it back on
 * the block. Events move the graph from Idle into its Store or Apply state, whose action finishes
 * at once and lets it return to Idle. The cases read the variable and the block's colour to see
 * when a look is stored, kept or refused.
 */
#include "core/prelude.h"
#include "engine/graph/state_graph.h"
#include "engine/render/primitives.h"
#include "engine/scene/templates.h"

#include <gtest/gtest.h>

namespace {

using Look = std::optional<engine::Material>;

// This must stay the same colour as the #ff6a3c of both blocks in the template, since the stored
// look is compared with it.
const std::string kLit = Color::FromBytes(0xff, 0x6a, 0x3c).ToHex();
const Color kRepainted = Color::FromBytes(0x20, 0x40, 0x60);

/// A graph that stores the look of its own object's block or of another, then puts it back on "Store" and "Apply".
Ref<engine::StateGraph> MakeGraph(const std::string& storeAttributes)
{
    // The count gives each template a name of its own, so that a graph is never made from the
    // attributes of an earlier call.
    static int made = 0;
    const std::string name = "Sign" + std::to_string(++made);
    engine::Templates::Add(R"(<Template name=")" + name + R"("><Object>
        <Block name="Tube" color="#ff6a3c"/>
        <Block name="Graph" with="StateGraph" color="#ff6a3c" on="Store:Store Apply:Apply">
          <GraphVariable name="Look" type="Material"/>
          <GraphState name="Idle"/>
          <GraphState name="Store" next="Idle"><StoreMeterialAction )" +
                           storeAttributes + R"( storeMeterial="Look"/></GraphState>
          <GraphState name="Apply" next="Idle"><SetMaterialAction target="Tube" material="Look"/></GraphState>
        </Block>
    </Object></Template>)");
    return engine::Templates::Instantiate(name)->Find("Graph")->GetComponent<engine::StateGraph>();
}

} // namespace

TEST(StoreMeterialAction, StoresTheRenderersOneMaterialOnlyAtIndexZero)
{
    struct Case {
        const char* attributes;
        bool stores;
    };
    // With no target named, the action takes the block that the graph itself is on. Index 1 is
    // past the single material and -1 is before it, so both leave the variable empty.
    for (const Case& each :
         {Case{R"(targetRenderer="Tube")", true}, Case{"", true},
          Case{R"(targetRenderer="Tube" materialIndex="1")", false}, Case{R"(materialIndex="-1")", false}}) {
        const Ref<engine::StateGraph> graph = MakeGraph(each.attributes);
        graph->SendEvent("Store");
        const Look stored = graph->Get<Look>("Look");
        ASSERT_EQ(stored.has_value(), each.stores) << each.attributes;
        if (stored)
            EXPECT_EQ(stored->color.ToHex(), kLit) << each.attributes;
        EXPECT_EQ(graph->CurrentState(), "Idle") << "it finishes at once: " << each.attributes;
    }
}

TEST(StoreMeterialAction, KeepsTheLookStoredFirstWhichSetMaterialPutsBack)
{
    const Ref<engine::StateGraph> graph = MakeGraph(R"(targetRenderer="Tube")");
    const Ref<engine::Block> tube = graph->GetObject().Parent()->Find("Tube")->GetComponent<engine::Block>();
    graph->SendEvent("Apply");
    EXPECT_EQ(tube->color.ToHex(), kLit) << "an empty variable changes nothing";

    graph->SendEvent("Store");
    // The new colour between the two stores tells them apart: had the second one overwritten the
    // first, the variable would hold kRepainted.
    tube->color = kRepainted;
    graph->SendEvent("Store");
    EXPECT_EQ(graph->Get<Look>("Look")->color.ToHex(), kLit);

    graph->SendEvent("Apply");
    EXPECT_EQ(tube->color.ToHex(), kLit);
    // A material variable cannot be set from text, and setting it to a value of another type, here
    // an int, is refused with a different exception.
    EXPECT_THROW(graph->FindVariable("Look")->SetText("#ffffff"), engine::DataError);
    EXPECT_THROW(graph->Set("Look", 1), std::invalid_argument);
}
