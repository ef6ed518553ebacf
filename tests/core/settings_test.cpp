/*
 * Checks how Settings reads lines of the form name = value: which ones it accepts, how it words
 * its errors, and when the result names a gateway. Apply changes only what its text mentions and
 * leaves the other values as they were.
 */
#include "core/settings.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Settings, TheDocumentedFileListsEverySetting)
{
    const std::string file = engine::Files::Read(engine::Folders::Program() / "settings.ini").value();
    // A field counts as listed when its name opens a line and is followed by a space, or by a dot
    // for a group. The newline in front keeps mentions inside comment lines from counting.
    for (const engine::Field& field : engine::FieldsOf<Settings>())
        EXPECT_THAT(file, testing::ContainsRegex("\n" + field.name + "[ .]"));
}

TEST(Settings, LaterLinesOverrideEarlierOnes)
{
    Settings& settings = Settings::Current();
    // Spaces and line ends are trimmed, and a line is split at its first equals sign, so the
    // address keeps its ?a=b. An empty value overwrites the earlier one.
    settings.Apply("# a comment\r\n debugMode = true\npublisherTest.forum = http://host/?a=b\nversion =\n", "extra");

    EXPECT_TRUE(settings.debugMode);
    EXPECT_EQ(settings.publisherTest.forum, "http://host/?a=b");
    EXPECT_EQ(settings.version, "");
    EXPECT_EQ(settings.serviceNumber, "100");
}

TEST(Settings, ABadLineIsReportedByName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\ncolour = red", "extra:2: unknown setting \"colour\""},
        {"version.major = 1", "unknown setting \"version.major\""},
        {"debugMode = maybe", "\"debugMode\" must be"},
        {"nativeSide = 9", "\"nativeSide\" must be"},
        {"publisherTest = x", "\"publisherTest\" must be"},
        {"debugMode", "\"debugMode\" must be followed"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { Settings{}.Apply(text, "extra"); }, ThrowsMessage<engine::DataError>(HasSubstr(message)));
}

TEST(Settings, TheGatewayIsNamedOnlyForTheBuildTypeThatUsesIt)
{
    // An address counts only for the build types that use it: gateway.dev serves DEV_SANDBOX2 but
    // not DEV_SANDBOX3. For Live, useUDW decides.
    const std::pair<const char*, bool> cases[] = {
        {"buildType = DEV", false},
        {"buildType = DEV\ngateway.staging = http://a", false},
        {"buildType = DEV_SANDBOX2\ngateway.dev = http://a", true},
        {"buildType = DEV_SANDBOX3\ngateway.dev = http://a", false},
        {"buildType = Live", false},
        {"buildType = Live\nuseUDW = true", true},
        {"buildType = STAGING\nuseUDW = true", false},
    };
    for (const auto& [text, named] : cases) {
        Settings settings;
        settings.Apply(text, "extra");
        EXPECT_EQ(settings.NamesGateway(), named) << text;
    }
}
