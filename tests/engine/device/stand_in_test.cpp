/*
 * Checks the desktop side of sheets, the community page, achievements and small records kept on
 * disk. The fixture points Folders at a temporary folder, so the tests work on files of their own.
 * Key tests feed InputFeed, run a frame and then ask Input what the game would see; sheet tests
 * read Sheets::Current or answer it with Sheets::Choose. Memory tests plant a file first, build a
 * DeviceMemory over it, and judge the value, the files left behind and the log.
 */
#include "engine/device/desktop/desktop_sign_in.h"
#include "engine/device/desktop/desktop_system.h"
#include "engine/device/input.h"
#include "engine/ui/localization.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/without_root.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace engine {
namespace {

// The default of 0 marks a fresh start: the planted files that hold a count say 3 and the tests
// save 1 or 2, so a 0 can't have come from disk.
struct Remembered {
    int count = 0;
    ENGINE_RECORD(Remembered, count)
};

// It is an Object as well as a fixture so that the tests can pass this as the owner in the
// listeners they hand to sheets and pages.
class StandIn : public testing::Test, public Object {
protected:
    // _folder is a member, so it is already built when this body runs.
    StandIn() { Folders::Override(_folder.Path()); }
    // The body runs before _folder is destroyed, so the world is reset while the folder still
    // exists.
    ~StandIn() override { World::Reset(); }

    static void Frame()
    {
        // Input fed since the last frame is taken up before the world steps, so a test presses a
        // key first and calls Frame after it.
        InputFeed::BeginFrame();
        World::Step(kFrameSeconds);
    }

private:
    TemporaryFolder _folder;
};

TEST_F(StandIn, TheBackKeyNeverReachesTheGameUnderAPrompt)
{
    std::vector<int> chosen;
    // No .back is given here, so Escape has no choice to stand for and the prompt stays up.
    Sheets::Show(
        {.title = "Permission", .choices = {"Allow", "Deny"}, .chosen = {this, [&](int i) { chosen.push_back(i); }}});
    InputFeed::PressKey(Key::Escape);
    InputFeed::ReleaseKey(Key::Escape);
    Frame();
    EXPECT_FALSE(Input::WasPressed(Key::Escape));
    EXPECT_TRUE(Sheets::Current()) << "the prompt waits for one of its buttons";

    Sheets::Choose(1);
    Frame();
    EXPECT_THAT(chosen, testing::ElementsAre(1));
    // With no prompt up the game has the key again.
    InputFeed::PressKey(Key::Escape);
    Frame();
    EXPECT_TRUE(Input::WasPressed(Key::Escape));
}

TEST_F(StandIn, TheBackKeyClosesAPageOrCancelsAPromptThatCanBeCancelled)
{
    bool closed = false;
    DesktopCommunityPage page;
    page.SetListeners({this, [] {}}, {this, [&] { closed = true; }});
    page.homeAddress = "http://127.0.0.1:1/community";
    page.OpenHome("en");
    std::vector<int> chosen;
    const auto choose = [&](int i) { chosen.push_back(i); };
    // .back is the index of the choice that Escape takes: 1 is "Cancel", which is why chosen ends
    // up holding 1.
    Sheets::Show({.title = "Store", .choices = {"Approve", "Cancel"}, .chosen = {this, choose}, .back = 1});
    Frame();
    ASSERT_TRUE(Sheets::Current());

    // One press a sheet: the page first, then the prompt behind it, and the game hears neither.
    for (int sheet = 0; sheet < 2; ++sheet) {
        InputFeed::PressKey(Key::Escape);
        Frame();
        EXPECT_FALSE(Input::WasPressed(Key::Escape));
        // The release gets a frame of its own, so the next round's Escape is a new press and not
        // the same key still held.
        InputFeed::ReleaseKey(Key::Escape);
        Frame();
    }
    EXPECT_TRUE(closed);
    EXPECT_THAT(chosen, testing::ElementsAre(1));
    EXPECT_FALSE(Sheets::Current());
}

TEST_F(StandIn, AchievementsShowTheirNamesAndAnUnknownIdAsItIs)
{
    // The key is "Device_Achievement_" followed by the id given to ReportProgress. "unheard_of"
    // has no row, so its id stands in for the name.
    Localization::Load("key,English\nDevice_Achievement_get_gun_5,An Armoury\n");
    DesktopGameService service{"Games"};
    service.ReportProgress("get_gun_5", 100, {});
    service.ReportProgress("unheard_of", 50, {});
    service.ShowAchievements();

    const Shared<Sheet> sheet = Sheets::Current();
    ASSERT_TRUE(sheet);
    EXPECT_THAT(sheet->text, testing::HasSubstr("An Armoury: 100%"));
    EXPECT_THAT(sheet->text, testing::HasSubstr("unheard_of: 50%"));
}

TEST_F(StandIn, TheCommunityPageIsAskedForInTheGamesLanguage)
{
    DesktopCommunityPage page;
    page.SetListeners({this, [] {}}, {this, [] {}});
    page.homeAddress = "http://127.0.0.1:1/community";
    page.OpenHome("ko");
    ASSERT_TRUE(Sheets::Current());
    EXPECT_EQ(Sheets::Current()->page, "http://127.0.0.1:1/community?lang=ko");
    // Closes the first page, so that Sheets::Current below is the one opened second.
    Sheets::Choose(0);

    // This address already has a query, so the language must be joined with "&" where the plain
    // address above took "?".
    page.homeAddress = "http://127.0.0.1:1/community?board=2";
    page.OpenHome("en");
    ASSERT_TRUE(Sheets::Current());
    EXPECT_EQ(Sheets::Current()->page, "http://127.0.0.1:1/community?board=2&lang=en");
}

// Each damage is kept beside those before it: a second one took the first one's name, and its bytes were lost.
TEST_F(StandIn, ADamagedMemoryStartsAfreshAndIsKeptWhereTheNextWriteCannotReachIt)
{
    const Path file = Folders::Data() / "Device" / "sample.json";
    LogCapture log;
    // A record cut off midway, text that is no JSON, and an empty file. The first is kept under
    // the plain suffix and later ones count from 2.
    const std::vector<std::pair<std::string, std::string>> damages = {{"{\"count\":3,\"coun", "sample.json.damaged"},
                                                                      {"garbage", "sample.json.damaged.2"},
                                                                      {"", "sample.json.damaged.3"}};
    for (const auto& [damage, kept] : damages) {
        // From the second round on, this overwrites the good file that the round before saved.
        Files::Write(file, damage);
        DeviceMemory<Remembered> memory{"sample"};
        EXPECT_EQ(memory->count, 0);
        memory->count = 1;
        memory.Save();

        const DeviceMemory<Remembered> again{"sample"};
        EXPECT_EQ(again->count, 1);
        // One log serves all three rounds, so a count of one also shows that neither the save nor
        // the second load logged an error.
        const std::vector<std::string> errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << damage;
        EXPECT_THAT(errors[0], testing::HasSubstr("sample.json is damaged and starts afresh; it is kept as " + kept));
    }
    // Read only after the last round, so a later damage written over an earlier one would show.
    for (const auto& [damage, kept] : damages)
        EXPECT_EQ(Files::Read(file.parent_path() / kept), damage) << kept;
}

TEST_F(StandIn, AMemoryThatCannotBeReadIsMovedAsideWhole)
{
    const Path file = Folders::Data() / "Device" / "sample.json";
    Path earlier = file;
    earlier += ".unreadable";
    // Takes the first name for a file set aside, so the memory has to move on to ".unreadable.2".
    Files::Write(earlier, "set aside before");
    Files::Write(file, R"({"count":3})");
    std::filesystem::permissions(file, std::filesystem::perms::none);

    // Root reads a file whatever its permissions, so the load must run without those powers. The
    // result is empty when they can't be dropped, and the test is then skipped.
    const std::optional<bool> held = HoldsWithoutRootPowers([] {
        LogCapture log;
        DeviceMemory<Remembered> memory{"sample"};
        const bool afresh = memory->count == 0;
        memory->count = 1;
        memory.Save();
        const std::vector<std::string> errors = log.TakeErrors();
        return afresh && errors.size() == 1 &&
               errors[0].find("cannot be read and starts afresh; it is kept as sample.json.unreadable.2") !=
                   std::string::npos;
    });
    if (!held)
        GTEST_SKIP() << "No user namespace to drop root's powers in";
    EXPECT_TRUE(*held) << "afresh, and one error that says where the file is kept, beside the one kept before";

    Path aside = file;
    aside += ".unreadable.2";
    // The file set aside still has no permissions, so its owner needs the right to read before its
    // bytes can be compared.
    std::filesystem::permissions(aside, std::filesystem::perms::owner_read);
    EXPECT_EQ(Files::Read(aside), R"({"count":3})");
    EXPECT_EQ(Files::Read(earlier), "set aside before");
    const DeviceMemory<Remembered> again{"sample"};
    EXPECT_EQ(again->count, 1);
}

TEST_F(StandIn, AMemoryThatCannotBeWrittenIsKeptForTheRun)
{
    // A plain file stands where the "Device" folder should be, so nothing can be saved below it.
    Files::Write(Folders::Data() / "Device", "");
    LogCapture log;
    DeviceMemory<Remembered> memory{"sample"};
    memory->count = 2;
    memory.Save();

    EXPECT_EQ(memory->count, 2);
    const std::vector<std::string> errors = log.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("sample.json was not saved"));
}

} // namespace
} // namespace engine
