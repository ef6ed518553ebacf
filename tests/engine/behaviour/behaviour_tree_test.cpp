/*
 * Runs small behaviour trees, written as XML, and compares what their nodes do with traces worked
 * out by hand. A scripted node notes its start, its answers and its stop in one shared trace,
 * which Step clears before it steps the rig once. Trees and bindings take effect at AIInit, so a
 * test that changes a binding calls it again. The later tests cover the typed memory, nodes that
 * throw and trees that must be refused.
 */
#include "engine/behaviour/behaviour_tree.h"

#include "engine/scene/templates.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

// Shared by the scripted nodes of the running test, so its text gives their order across the whole
// tree.
Global<std::string> trace;

/// Answers the letters of `answers` in turn, one per execute, the last one over and over: S, R or F.
class Scripted : public BehaviourNode {
    void Start(BehaviourAgent&) override { *trace += "+" + word + " "; }

    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        // Past the end the last letter repeats: "RSFR" answers R, S, F, R and then R again. An
        // empty text makes `at` throw.
        const char letter = answers.at(std::min(_executed++, answers.size() - 1));
        *trace += word + ":" + letter + " ";
        // Without a condition the letter decides. A false condition fails the node, though the
        // letter is used up.
        if (!when.IsValid() || when.Bool(ai))
            return letter == 'S'   ? BehaviourResult::SUCCESS
                   : letter == 'R' ? BehaviourResult::RUNNING
                                   : BehaviourResult::FAILURE;
        return BehaviourResult::FAILURE;
    }

    void Stop(BehaviourAgent&) override { *trace += "-" + word + " "; }

    std::string word;
    std::string answers = "S";
    BehaviourExpression when;
    // Start does not reset it, so a node that is started again goes on with its next answer.
    size_t _executed = 0;

    // The fields listed here can be set as attributes in the XML; the counter is left out.
    ENGINE_BEHAVIOUR_NODE(Scripted, BehaviourNode, word, answers, when);
};
ENGINE_REGISTER_NODE(Scripted);

/// Copies an expression's value into the memory, as a game's node would.
class CopyValue : public BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        // Adding the step's time lets a test see that it reaches the nodes: 4 becomes 4.1 after a
        // step of 0.1.
        ai.Memory().SetFloat(into, from.Float(ai) + ai.DeltaTime());
        return BehaviourResult::SUCCESS;
    }

    BehaviourExpression from;
    std::string into;

    ENGINE_BEHAVIOUR_NODE(CopyValue, BehaviourNode, from, into);
};
ENGINE_REGISTER_NODE(CopyValue);

Shared<BehaviourTree> TreeOf(const std::string& xml)
{
    // The source name appears in the messages for broken trees.
    return Make<BehaviourTree>(BehaviourTree::Read(XmlElement::Parse(xml, "trees.xml")));
}

Ref<BehaviourRig> RigWith(const Shared<BehaviourTree>& tree)
{
    const Ref<SceneObject> object = SceneObject::Create("AI");
    const Ref<BehaviourRig> rig = object->AddComponent<BehaviourRig>();
    // The tree must be set before AIInit, which makes it the one that runs.
    rig->Mind().SetTree(tree);
    rig->Mind().AIInit();
    return rig;
}

// Gives the trace of one step and then its result, as in "b:S -b = SUCCESS".
std::string Step(BehaviourRig& rig)
{
    trace->clear();
    const BehaviourResult result = rig.Step(0.1f);
    return *trace + "= " + std::string{EnumName(result)};
}

TEST(BehaviourTree, RunsItsNodesAsTheHandWorkedTraceSays)
{
    const Ref<BehaviourRig> rig = RigWith(TreeOf(R"(
        <BehaviourTree name="Guard">
          <PrioritySelector>
            <Sequence>
              <Scripted word="a"/>
              <Scripted word="b" answers="RSFR"/>
            </Sequence>
            <Scripted word="c" answers="FS"/>
          </PrioritySelector>
        </BehaviourTree>)"));

    // The selector and the sequence start; b runs and holds both of them.
    EXPECT_EQ(Step(*rig), "+a a:S -a +b b:R = RUNNING");
    // Both go on with b, without asking a again; b's success ends the sequence, and that ends the selector.
    EXPECT_EQ(Step(*rig), "b:S -b = SUCCESS");
    // Started afresh: b fails the sequence, so the selector asks c, which fails too.
    EXPECT_EQ(Step(*rig), "+a a:S -a +b b:F -b +c c:F -c = FAILURE");
    // The fourth answer of b is R, so the tree is left running for the part that follows.
    EXPECT_EQ(Step(*rig), "+a a:S -a +b b:R = RUNNING");

    // Disabling stops what runs and stepping; enabling starts again from the root.
    trace->clear();
    rig->Enable(false);
    // a had already ended, so b is the one scripted node left to stop.
    EXPECT_EQ(*trace, "-b ");
    EXPECT_EQ(Step(*rig), "= NONE");
    rig->Enable(true);
    // b has used up its four letters and stays on the last, R.
    EXPECT_EQ(Step(*rig), "+a a:S -a +b b:R = RUNNING");
}

TEST(BehaviourTree, SlotsTakeWhatTheMindBindsAndTheTreeRestarts)
{
    const Shared<BehaviourTree> fails =
        TreeOf(R"(<BehaviourTree name="No"><Scripted word="no" answers="F"/></BehaviourTree>)");
    const Shared<BehaviourTree> skill = TreeOf(R"(
        <BehaviourTree name="Skill">
          <Memory name="Charge" type="Float" value="2.5"/>
          <Scripted word="skill" answers="RS" when="=Ready"/>
        </BehaviourTree>)");
    // Two slots share one name and so get the same tree, while the third can be bound on its own.
    const Ref<BehaviourRig> rig = RigWith(TreeOf(R"(
        <BehaviourTree name="Main">
          <Sequence>
            <SubTreeSlot name="bind_skill"/>
            <SubTreeSlot name="bind_skill"/>
            <SubTreeSlot name="unbound"/>
          </Sequence>
        </BehaviourTree>)"));
    // The first slot fails the sequence, so the others are not reached.
    EXPECT_EQ(Step(*rig), "= FAILURE") << "an empty slot fails";

    rig->Mind().Bind("bind_skill", skill);
    rig->Mind().Bind("unbound", fails);
    EXPECT_EQ(Step(*rig), "= FAILURE") << "binding acts at the next AIInit";
    rig->Mind().AIInit();
    EXPECT_EQ(rig->Memory().GetFloat("Charge"), 2.5f) << "the bound tree brings its memory";
    rig->Memory().SetBool("Ready", true);
    // The R of the first slot holds the sequence there; the second slot has not started yet.
    EXPECT_EQ(Step(*rig), "+skill skill:R = RUNNING");

    trace->clear();
    rig->Mind().Bind("unbound", skill);
    rig->Mind().AIInit();
    EXPECT_EQ(*trace, "-skill ") << "what runs is stopped";
    // Each slot has nodes of its own. The first kept its own, as its tree did not change, so they go on with their next
    // answer; the second now runs for the first time.
    EXPECT_EQ(Step(*rig), "+skill skill:S -skill +skill skill:R = RUNNING");
    // The second slot now gives its S and the sequence moves on to the third, whose own nodes
    // begin with R.
    EXPECT_EQ(Step(*rig), "skill:S -skill +skill skill:R = RUNNING");
}

TEST(BehaviourTree, MemoryIsTypedAndExpressionsReadIt)
{
    const Ref<BehaviourRig> rig = RigWith(TreeOf(R"(
        <BehaviourTree>
          <Memory name="Base" type="Int" value="4"/>
          <Memory name="Pause" type="Vector2" value="2 3"/>
          <Sequence><CopyValue from="=Base" into="Sum"/><CopyValue from="1.5" into="Literal"/></Sequence>
        </BehaviourTree>)"));
    BehaviourMemory& memory = rig->Memory();
    EXPECT_EQ(memory.GetVector2("Pause"), Vec2(2, 3));
    EXPECT_EQ(Step(*rig), "= SUCCESS");
    // The variable was declared an Int and is read as a float: 4 + 0.1.
    EXPECT_FLOAT_EQ(memory.GetFloat("Sum"), 4.1f);
    EXPECT_FLOAT_EQ(memory.GetFloat("Literal"), 1.6f);
    EXPECT_EQ(memory.GetInt("Sum"), 4) << "a float reads as an int by dropping its fraction";

    const Ref<SceneObject> body = SceneObject::Create("Body");
    rig->SetBody(body);
    memory.SetObject("Target", body);
    memory.SetString("Stance", "stand");
    EXPECT_EQ(rig->Mind().Agent().Body(), body);
    EXPECT_EQ(memory.GetObject("Target"), body);
    EXPECT_EQ(memory.GetString("Stance"), "stand");
    // A text that was never written reads as empty and is no error, unlike a value of the wrong
    // type.
    EXPECT_EQ(memory.GetString("Never written"), "");
    EXPECT_THROW(memory.GetInt("Stance"), std::invalid_argument);

    const BehaviourExpression variable{"=Stance"}, literal{"7"}, missing;
    EXPECT_TRUE(variable.IsVariable());
    EXPECT_EQ(variable.VariableName(), "Stance");
    // Without the equals sign the text is the value itself, and no variable is looked up.
    EXPECT_EQ(literal.Int(rig->Mind().Agent()), 7);
    // An expression that was given no text is not valid, which is how a node knows that its
    // parameter was left out.
    EXPECT_FALSE(missing.IsValid());
}

TEST(BehaviourTree, AThrowingNodeStopsTheTreeAndItStartsAgain)
{
    const Ref<BehaviourRig> rig = RigWith(TreeOf(R"(
        <BehaviourTree><Sequence><Scripted word="b" when="=Text"/><Scripted word="a"/></Sequence></BehaviourTree>)"));
    // The condition of b wants a bool, so finding a text there throws in the middle of its
    // execute.
    rig->Memory().SetString("Text", "not a bool");
    LogCapture log;
    // The throw comes after b noted its letter. The node is still stopped, and the step reports a
    // failure instead of passing the exception on.
    EXPECT_EQ(Step(*rig), "+b b:S -b = FAILURE");
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("holds another type")));
    EXPECT_FALSE(rig->Mind().IsRunning());
    // A write may change the type a variable holds: the bool takes the place of the text.
    rig->Memory().SetBool("Text", true);
    // The tree begins again at its root, and this time b succeeds and lets a run.
    EXPECT_EQ(Step(*rig), "+b b:S -b +a a:S -a = SUCCESS");
}

TEST(BehaviourTree, BrokenTreesSayWhereAndWhy)
{
    const struct {
        const char* tree;
        const char* problem;
    } cases[] = {
        {"<BehaviourTree/>", "the tree has no nodes"},
        {"<BehaviourTree><Unknown/></BehaviourTree>", "there is no node class \"Unknown\""},
        {"<BehaviourTree><Scripted wrod='a'/></BehaviourTree>", "Scripted has no parameter \"wrod\""},
        {"<BehaviourTree><Scripted when='='/></BehaviourTree>", "does not fit Scripted.when"},
        {"<BehaviourTree><Scripted><Scripted/></Scripted></BehaviourTree>", "Scripted takes no nodes inside it"},
        {"<BehaviourTree><SubTreeSlot name='x'><Scripted/></SubTreeSlot></BehaviourTree>", "takes no nodes"},
        {"<BehaviourTree><Scripted/><Scripted/></BehaviourTree>", "a tree has one root"},
        {"<BehaviourTree><Memory name='x' type='Int' value='many'/><Scripted/></BehaviourTree>", "\"many\" is not"},
        {"<BehaviourTree><Memory name='x' type='Colour'/><Scripted/></BehaviourTree>", "no type of variable"},
    };
    for (const auto& each : cases) {
        try {
            TreeOf(each.tree);
            // Reached when the tree was read without an error, which is itself a failure.
            ADD_FAILURE() << each.tree << " was read";
        } catch (const DataError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(each.problem)) << each.tree;
            // Each message also names the source, beside the problem.
            EXPECT_THAT(error.what(), testing::HasSubstr("trees.xml:")) << each.tree;
        }
    }
}

TEST(BehaviourTree, ATreeThatHoldsItselfIsRefusedAtAIInit)
{
    const Shared<BehaviourTree> tree = TreeOf(R"(<BehaviourTree><SubTreeSlot name="again"/></BehaviourTree>)");
    // This first AIInit succeeds, because the slot is still unbound and counts as empty.
    const Ref<BehaviourRig> rig = RigWith(tree);
    // Filling the slot with the tree that holds it would nest without end, so AIInit throws.
    rig->Mind().Bind("again", tree);
    EXPECT_THROW(rig->Mind().AIInit(), DataError);
    // After the refusal no tree runs, not even the one set up before.
    EXPECT_EQ(Step(*rig), "= NONE");
}

} // namespace
} // namespace engine
