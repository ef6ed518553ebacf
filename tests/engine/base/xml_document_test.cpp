/*
 * Checks that an XML document is searched by kind and name, and that an element is made when it is
 * first asked for. Mistakes inside one element therefore surface at its lookup, while broken
 * nesting fails the whole document on construction. Both kinds of error name the source given to
 * the constructor.
 */
#include "engine/base/xml.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::HasSubstr;

constexpr const char* kDefinitions = R"xml(<Templates>
  <Template name="Door" colour="red"/>
  <Style name="Door" colour="blue"/>
  <Template name="Door" colour="green"/>
  <Template name="Cracked" colour="red" colour="blue"/>
  <Template name="Gate"><Object name="Post"/></Template>
</Templates>)xml";

TEST(XmlDocument, FindsTheFirstOfAKindAndNameAndMakesOnlyWhatIsAskedFor)
{
    const XmlDocument document{kDefinitions, "doors.xml"};
    struct Case {
        const char* kind;
        const char* name;
        const char* colour; ///< Null when there is no such element.
        int line;
    };
    for (const Case& each : {Case{"Template", "Door", "red", 2}, Case{"Style", "Door", "blue", 3},
                             Case{"Template", "Window", nullptr, 0}, Case{"Scene", "Gate", nullptr, 0}}) {
        const XmlElement* found = document.Find(each.kind, each.name);
        ASSERT_EQ(found != nullptr, each.colour != nullptr) << each.kind << " " << each.name;
        if (found) {
            EXPECT_EQ(found->Value("colour"), each.colour);
            EXPECT_EQ(found->source.ToString(), "doors.xml:" + std::to_string(each.line));
        }
    }
    const XmlElement* gate = document.Find("Template", "Gate");
    ASSERT_TRUE(gate);
    ASSERT_EQ(gate->children.size(), 1u);
    EXPECT_EQ(gate->children[0].Value("name"), "Post");
    // The same address comes back, so a second lookup makes no new element.
    EXPECT_EQ(gate, document.Find("Template", "Gate")) << "made once";

    EXPECT_THAT([&] { document.Find("Template", "Cracked"); },
                testing::ThrowsMessage<DataError>(AllOf(HasSubstr("doors.xml:5"), HasSubstr("colour"))))
        << "a broken element is told of when it is asked for, and leaves the others whole";
}

TEST(XmlDocument, ADocumentThatIsNotWellFormedIsAnErrorAtOnce)
{
    // Nothing at all, a tag never closed, and a text that ends inside a tag.
    for (const char* broken : {"", "<Templates><Template name='A'></Templates>", "<Templates>\n<A b='1' b='2'"}) {
        EXPECT_THAT([&] { const XmlDocument document(broken, "bad.xml"); },
                    testing::ThrowsMessage<DataError>(HasSubstr("bad.xml")))
            << broken;
    }
}

} // namespace
} // namespace engine
