/*
 * Feeds small pieces of XML content to the engine and checks what is built from them, or which
 * error names the culprit. The components here declare fields that content may set, references to
 * be bound and methods to be called by name; templates and copies of them are then read back
 * through those fields. Later tests cover layer numbers and scenes loaded at once, in the
 * background or merely read ahead. The read-ahead test replaces the source of definitions with one
 * that notes what is looked up and when.
 */
#include "engine/scene/templates.h"

#include "engine/base/xml.h"
#include "engine/scene/layer.h"
#include "engine/scene/method_call.h"
#include "engine/scene/scenes.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <map>

namespace engine {
namespace {

using testing::HasSubstr;

struct TestLamp : Component {
    std::string word;
    float power = 0;
    // Written in content as text such as TestRoom._Dim(7), and called like a function once bound.
    std::vector<MethodCall> switched;

    ENGINE_COMPONENT(TestLamp, Component, word, power, switched)
};
// Registers no methods, so content can place a TestLamp but call nothing on it by name.
ENGINE_REGISTER(TestLamp)

struct TestSocket {
    Ref<TestLamp> lamp;
    int volts = 0;

    ENGINE_RECORD(TestSocket, lamp, volts)
};

struct TestRoom : Component {
    // Must be bound: a TestRoom without a ceiling is refused with an error that names the field.
    Ref<TestLamp> ceiling;
    OptionalRef<SceneObject> spare;
    std::vector<Ref<TestLamp>> lamps;
    std::vector<TestSocket> sockets;
    int dimmedTo = 0;
    // Records whether the ceiling was already there in OnCreate, so it shows that binding comes
    // before the hooks.
    bool boundAtCreation = false;

private:
    void OnCreate() override { boundAtCreation = static_cast<bool>(ceiling); }
    // Private, yet content can call it, because the registration lists it.
    void _Dim(int level) { dimmedTo = level; }

    // dimmedTo and boundAtCreation are left out: they are results for the tests to read, not
    // content.
    ENGINE_COMPONENT(TestRoom, Component, ceiling, spare, lamps, sockets)
};
ENGINE_REGISTER(TestRoom, _Dim)

struct TestCircuit {
    std::string label;
    std::vector<TestSocket> sockets;

    ENGINE_RECORD(TestCircuit, label, sockets)
};

struct TestPanel : Component {
    std::vector<TestCircuit> circuits;

    ENGINE_COMPONENT(TestPanel, Component, circuits)
};
ENGINE_REGISTER(TestPanel)

TEST(Templates, IncludeBindAndCopy)
{
    // The style brings power 60, through the defined name, and the word "styled". The lamp inside
    // the first Fitting goes where its Slot stands, and the position "1 2" leaves z at 0. Repeat
    // makes one Fitting per item with its number counted from 1, so the words are "a1" and "b2",
    // and both lamps join the list.
    Templates::Add(R"xml(<Templates>
      <Define name="bright" value="60"/>
      <Style name="strong" power="$bright" word="styled"/>
      <Fragment name="Fitting" word="" field="">
        <Object layer="Walls"><TestLamp style="strong" word="$word" bind="$field"/><Slot/></Object>
      </Fragment>
      <Template name="Bulb"><TestLamp/></Template>
      <Template name="Hall">
        <TestRoom spare="@Bulb">
          <Fitting field="ceiling" position="1 2"><TestLamp name="Inner" switched="TestRoom._Dim(7)"/></Fitting>
          <Repeat each="a b"><Fitting word="$item$number" field="lamps"/></Repeat>
          <Set field="sockets"><Item lamp="Inner" volts="220"/></Set>
        </TestRoom>
      </Template>
    </Templates>)xml");

    const Ref<TestRoom> first = Templates::Instantiate("Hall")->GetComponent<TestRoom>();
    // Copies a living object, not a template.
    const Ref<TestRoom> room = Instantiate(first);
    // With the original gone, any reference of the copy that still pointed into it would read as
    // empty below.
    first->GetObject().DestroyNow();

    EXPECT_TRUE(room->boundAtCreation);
    EXPECT_EQ(room->ceiling->word, "styled");
    EXPECT_EQ(room->ceiling->power, 60);
    EXPECT_EQ(room->ceiling->GetObject().layer.Name(), "Walls");
    EXPECT_EQ(room->ceiling->GetObject().Position(), Vec3(1, 2, 0));
    ASSERT_EQ(room->lamps.size(), 2);
    EXPECT_EQ(room->lamps[1]->word, "b2");
    EXPECT_EQ(room->spare, Templates::Find("Bulb")) << "a reference out of the copied tree stays as it is";
    EXPECT_FALSE(room->spare->IsActive());

    // The call goes from the lamp back up to the room. That the copy's own dimmedTo changes shows
    // that the target was moved to the copy too.
    room->sockets.at(0).lamp->switched.at(0)();
    EXPECT_EQ(room->dimmedTo, 7);
}

/// Lists within lists grow as their items come, and the references in them are bound after the whole is built.
TEST(Templates, DataInListsOfRecordsWithinListsOfRecords)
{
    // The sockets name lamps A and B before the markup reaches them, and in both orders, so a
    // mix-up of items or of binding would change the sequence read below.
    Templates::Add(R"xml(<Templates>
      <Template name="Panel">
        <TestPanel>
          <Set field="circuits">
            <Item label="one"><Set field="sockets"><Item lamp="A" volts="1"/><Item lamp="B" volts="2"/></Set></Item>
            <Item label="two"><Set field="sockets"><Item lamp="B" volts="3"/><Item lamp="A" volts="4"/></Set></Item>
            <Item label="three"/>
          </Set>
          <TestLamp name="A" word="a"/><TestLamp name="B" word="b"/>
        </TestPanel>
      </Template>
    </Templates>)xml");

    const Ref<TestPanel> panel = Templates::Instantiate("Panel")->GetComponent<TestPanel>();
    std::vector<std::string> read;
    for (const TestCircuit& circuit : panel->circuits) {
        read.push_back(circuit.label);
        for (const TestSocket& socket : circuit.sockets)
            read.push_back(socket.lamp->word + std::to_string(socket.volts));
    }
    // Each circuit gives its label and then lamp word and volts per socket; "three" has no sockets
    // and gives its label alone.
    EXPECT_THAT(read, testing::ElementsAre("one", "a1", "b2", "two", "b3", "a4", "three"));
    EXPECT_TRUE(panel->circuits[0].sockets[0].lamp->GetObject().IsWithin(panel->GetObject()));
}

/// A copy points into its own tree only through these: a field left out would still point into the original.
TEST(Templates, ACopyLooksForReferencesInTheFieldsThatMayHoldOne)
{
    const auto names = [](const ComponentType& type) {
        std::vector<std::string> listed;
        for (const Field* field : type.ReferenceFields())
            listed.push_back(field->name);
        return listed;
    };
    // "sockets" is listed because its records hold a lamp reference, though the list itself is
    // none.
    EXPECT_THAT(names(TestRoom::StaticType()), testing::ElementsAre("ceiling", "spare", "lamps", "sockets"));
    // A method call has a target to refer to, while word and power can hold no reference.
    EXPECT_THAT(names(TestLamp::StaticType()), testing::ElementsAre("switched"));
}

TEST(Templates, BrokenOnesNameFileLineAndCulprit)
{
    // Each piece of content is paired with a word that its error must contain. They range from
    // unknown names and unreadable values to missing, wrong or doubled bindings, a template that
    // uses itself and faults deep within nested lists.
    const std::pair<std::string, std::string> cases[] = {
        {"<Nonsense/>", "Nonsense"},
        {"<TestLamp colour='red'/>", "colour"},
        {"<TestLamp power='much'/>", "much"},
        {"<TestLamp power='$missing'/>", "$missing"},
        {"<TestLamp style='unheard'/>", "unheard"},
        {"<TestLamp bind='nowhere'/>", "nowhere"},
        {"<TestLamp switched='TestRoom.Explode'/>", "Explode"},
        {"<TestRoom/>", "ceiling"},
        {"<TestRoom ceiling='Ghost'/>", "Ghost"},
        {"<TestRoom><Object bind='ceiling'/></TestRoom>", "TestLamp"},
        {"<TestRoom><TestLamp bind='ceiling'/><TestLamp bind='ceiling'/></TestRoom>", "already bound"},
        {"<Broken/>", "Broken"},
        {"<Object></Objec>", "mismatch"},
        {"<TestPanel><Set field='circuits'><Item label='a' fuse='x'/></Set></TestPanel>", "fuse"},
        {"<TestPanel><Set field='circuits'><Item><Set field='wires'/></Item></Set></TestPanel>", "wires"},
        {"<TestPanel><Set field='circuits'><Item><Set field='sockets'><Item "
         "volts='high'/></Set></Item></Set></TestPanel>",
         "high"},
    };
    for (const auto& [body, culprit] : cases) {
        // Drops the template of the case before, since each case defines "Broken" anew.
        World::Reset();
        // Some faults can show while the text is read and others only when the template is built,
        // so both steps are inside the call that must throw.
        const auto load = [&] {
            // The line break puts the body on the second line, which is the line the error must
            // name.
            Templates::Add("<Template name='Broken'><Object>\n" + body + "</Object></Template>", "rooms.xml");
            Templates::Find("Broken");
        };
        EXPECT_THAT(load, testing::ThrowsMessage<DataError>(AllOf(HasSubstr("rooms.xml:2"), HasSubstr(culprit))))
            << body;
    }
}

TEST(Layers, TakeTheNumberContentGivesThemOrElseOneTheirNameGives)
{
    // Adding content does not fail over a number out of range or already taken; that layer gets
    // one from its name instead.
    Templates::Add(R"(<Templates><Layer name="TestGround" number="20"/><Layer name="TestSky" number="99"/>
                                 <Layer name="TestTaken" number="20"/></Templates>)");
    EXPECT_EQ(Layer{"TestGround"}.Number(), 20);
    EXPECT_EQ(Layer::FromNumber(20), Layer{"TestGround"});
    // The others' numbers are 32 on from their names' 64-bit FNV-1a, modulo 32, whichever is named first: a screen
    // may name its layers ahead or on first use.
    EXPECT_EQ(Layer{"TestStandLate"}.Number(), 63);
    EXPECT_EQ(Layer{"TestStandEarly"}.Number(), 42);
    // Numbers made from names lie from 32 to 63, here 32 + 22, so they cannot meet a content
    // number below 32.
    EXPECT_EQ(Layer{"TestSky"}.Number(), 54) << "out of range, so as if unnumbered";
    EXPECT_EQ(Layer{"TestTaken"}.Number(), 40) << "a number already held is not given twice";

    // 63 is the highest number allowed, so 64 is the first one refused. The check is stricter than
    // adding: it throws where adding would fall back on the name.
    const XmlElement good = XmlElement::Parse(R"(<Layer name="A" number="63"/>)", "layers.xml");
    EXPECT_NO_THROW(Layer::CheckDefinition(good));
    for (const char* bad : {R"(<Layer name="A" number="64"/>)", R"(<Layer name="A" number="-1"/>)",
                            R"(<Layer name="A" number="eight"/>)", R"(<Layer name="A"/>)"})
        EXPECT_THROW(Layer::CheckDefinition(XmlElement::Parse(bad, "layers.xml")), DataError) << bad;
}

TEST(Scenes, LoadWholeAdditivelyAndInTheBackground)
{
    Templates::Add(R"xml(<Templates>
      <Scene name="First"><Object name="Gone"/><KeptAcrossScenes name="Stays"/></Scene>
      <Scene name="Second"><Object name="Floor"/></Scene>
      <Scene name="Extra"><Object name="Rug"/></Scene>
    </Templates>)xml");
    // Replaces the whole scene, and "Stays" is marked to outlive the next replacement.
    Scenes::Load("First");
    const Shared<SceneLoad> second = Scenes::LoadInBackground("Second");
    const Shared<SceneLoad> extra = Scenes::LoadInBackground("Extra", LoadMode::Additive);
    // Holds the first of two background loads. The second has no hold of its own but waits behind
    // it, so it is not done after ten frames either.
    second->allowActivation = false;

    RunFrames(10);
    EXPECT_EQ(second->Progress(), 0.9f);
    EXPECT_FALSE(extra->IsDone());
    EXPECT_TRUE(World::Find("Gone"));

    second->allowActivation = true;
    RunFrames(10);
    EXPECT_EQ(Scenes::ActiveName(), "Second");
    EXPECT_FALSE(World::Find("Gone"));
    // "Rug" is there because the additive scene came after the replacement; in the other order it
    // would have been cleared away.
    EXPECT_TRUE(World::Find("Stays") && World::Find("Floor") && World::Find("Rug"));

    LogCapture log;
    // An unknown scene gives false and a log entry, and the present scene stays.
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    EXPECT_TRUE(log.Has("Nowhere"));
    EXPECT_TRUE(World::Find("Floor"));
}

TEST(Scenes, ABackgroundLoadMakesNothingWhileItWaitsAndTellsOfABrokenSceneWhenItsTurnComes)
{
    Templates::Add(R"xml(<Templates>
      <Scene name="Start"><Object name="Desk"/></Scene>
      <Scene name="Held"><Object name="Lamp"/></Scene>
      <Scene name="Broken"><Object name="Shelf" style="NoSuchLook"/></Scene>
    </Templates>)xml");
    Scenes::Load("Start");
    LogCapture log;
    const Shared<SceneLoad> held = Scenes::LoadInBackground("Held");
    const Shared<SceneLoad> broken = Scenes::LoadInBackground("Broken", LoadMode::Additive);
    // Both are held before the first frame runs, so neither can be built early.
    held->allowActivation = false;
    broken->allowActivation = false;

    RunFrames(10);
    EXPECT_EQ(held->Progress(), SceneLoad::kReadyProgress);
    EXPECT_FALSE(World::Find("Lamp")) << "read ahead, but not built";
    EXPECT_TRUE(World::Find("Desk"));

    // Only this one is let go; the broken one behind it must stay ready and silent.
    held->allowActivation = true;
    RunFrames(10);
    EXPECT_TRUE(World::Find("Lamp"));
    EXPECT_FALSE(World::Find("Desk"));
    EXPECT_EQ(broken->Progress(), SceneLoad::kReadyProgress);
    EXPECT_FALSE(log.Has("NoSuchLook")) << "told when it would have been built";

    broken->allowActivation = true;
    RunFrames(2);
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(log.Has("NoSuchLook"));
    // The one name is the scene "Held"; the additive scene that failed is not listed as loaded.
    EXPECT_EQ(Scenes::LoadedNames().size(), 1u) << "a broken scene changes nothing";
    EXPECT_TRUE(World::Find("Lamp"));
}

/// What the read ahead below asks of content, served from here and noted.
struct AheadSource {
    // By kind and name. A map leaves its elements where they are as others are added, so the
    // addresses that Find gives out stay good until the map is cleared.
    static inline std::map<std::pair<std::string, std::string>, XmlElement> served;
    /// Each name found, with the frame of its first look-up.
    static inline std::vector<std::pair<std::string, int>> found;
    // Moved on by the test's loop and still 0 while ReadAhead is called, so a look-up made during
    // the call itself would be noted with 0.
    static inline int frame = 0;

    // Answers null for what it does not serve, and throws for "Cracked" under whatever kind it is
    // asked for, as unreadable content would.
    static const XmlElement* Find(const std::string& kind, const std::string& name)
    {
        if (name == "Cracked")
            throw DataError("cracked.xml:1: the attribute is given twice");
        const auto entry = served.find({kind, name});
        if (entry == served.end())
            return nullptr;
        // Only the first time counts, so asking again for the same name does not change the order
        // or the frame noted.
        if (std::ranges::find(found, name, &std::pair<std::string, int>::first) == found.end())
            found.emplace_back(name, frame);
        return &entry->second;
    }
};

// The scene comes first, then what it uses itself, and only then what those use: "Door" stands
// inside "Shed" and so comes after "wooden". "Cracked" throws and "Nowhere" is not served, so
// neither is noted, and neither keeps the rest from being read.
TEST(Scenes, ReadAheadLooksUpOneDefinitionThatTheSceneUsesAFrameAndBuildsNothing)
{
    const auto serve = [](const char* kind, const char* xml) {
        XmlElement element = XmlElement::Parse(xml, "ahead.xml");
        AheadSource::served[{kind, element.Value("name")}] = std::move(element);
    };
    serve("Scene", R"(<Scene name="Yard"><Shed/><Object name="Fence" style="wooden"><Cracked/></Object></Scene>)");
    serve("Fragment", R"(<Fragment name="Shed"><Object name="Hut"><Door/></Object></Fragment>)");
    serve("Template", R"(<Template name="Door"><Object name="Panel"/></Template>)");
    serve("Style", R"(<Style name="wooden" tag="Wood"/>)");
    // Keeps the former source to put back at the end, so that other tests do not read from this
    // one.
    const Templates::Source before = Templates::SetSource(&AheadSource::Find);
    LogCapture log;

    Scenes::ReadAhead("Yard");
    Scenes::ReadAhead("Nowhere");
    // Counts with the source's own frame number, so each look-up is noted under the frame that
    // runs. Eight frames are more than the four definitions need, so one look-up too many would
    // show as well.
    for (AheadSource::frame = 1; AheadSource::frame <= 8; ++AheadSource::frame)
        RunFrames(1);
    EXPECT_THAT(AheadSource::found, testing::ElementsAre(testing::Pair("Yard", 1), testing::Pair("Shed", 2),
                                                         testing::Pair("wooden", 3), testing::Pair("Door", 4)));
    EXPECT_FALSE(World::Find("Hut")) << "nothing is built ahead";
    EXPECT_FALSE(log.Has("cracked")) << "its load will tell";

    Templates::SetSource(before);
    // These are plain statics and not Globals, so they are emptied by hand.
    AheadSource::served.clear();
    AheadSource::found.clear();
}

} // namespace
} // namespace engine
