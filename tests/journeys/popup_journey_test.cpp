#include "support/journey.h"
#include "ui/fade_in_out_popup.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

using PopupJourney = Journey;

namespace {

/// Counts the answers that the dialogs give.
struct Answers : engine::Object {
    void First() { ++first; }
    void Second() { ++second; }
    void Closed(Ref<PopupBase>) { ++closed; }

    int first = 0;
    int second = 0;
    int closed = 0;
};

void Ask(Answers& answers, InfoPopupType type, std::string text)
{
    PopupManager::Open<InfoPopup>(
        InfoPopupData{type, std::move(text), {&answers, &Answers::First}, {&answers, &Answers::Second}}, {},
        {&answers, &Answers::Closed});
}

} // namespace

TEST_F(PopupJourney, PopupsQueueStackBlockWhatIsUnderThemAndGoBackInOrder)
{
    player.EnterLobby();
    Answers answers;
    Ask(answers, InfoPopupType::OK, "first");
    Ask(answers, InfoPopupType::OK, "second");
    player.Step();
    EXPECT_EQ(player.Count("InfoPopup"), 1) << "one popup opens a frame";
    player.WaitFor("InfoPopup#1");

    EXPECT_EQ(player.Reads("InfoPopup#1"), "Notice second OK");
    EXPECT_TRUE(player.CanTap("InfoPopup#1/LABEL_OK"));
    EXPECT_FALSE(player.CanTap("InfoPopup#0/LABEL_OK")) << "the later popup covers the earlier";
    EXPECT_FALSE(player.CanTap("LobbyMenuPopup")) << "a dialog blocks the lobby under it";

    player.Back().WaitUntil([&] { return player.Count("InfoPopup") == 1; });
    EXPECT_EQ(player.Reads("InfoPopup"), "Notice first OK");
    player.Wait(0.5).Back().WaitForGone("InfoPopup").Wait(1);
    EXPECT_EQ(answers.closed, 2);
}

TEST_F(PopupJourney, EachDialogKindAnswersOnceEvenWhenTappedTwice)
{
    player.EnterLobby();
    struct Case {
        InfoPopupType type;
        const char* button;
        int first, second;
    };
    for (const auto& [type, button, first, second] : {
             Case{InfoPopupType::OK, "LABEL_OK", 1, 0},
             Case{InfoPopupType::YES_NO, "LABEL_CANCEL", 0, 1},
             Case{InfoPopupType::YES_NO_CANCEL, "Label_Yes", 1, 0},
             Case{InfoPopupType::YES_NO_CANCEL, "Label_No", 0, 1},
             Case{InfoPopupType::YES_NO_CANCEL, "LABEL_CANCEL", 0, 0},
         }) {
        Answers answers;
        Ask(answers, type, "Sure?");
        player.DoubleTap(std::string("InfoPopup/") + button).WaitForGone("InfoPopup").Wait(1);
        EXPECT_EQ(answers.first, first) << EnumName(type) << " " << button;
        EXPECT_EQ(answers.second, second) << EnumName(type) << " " << button;
        EXPECT_EQ(answers.closed, 1) << EnumName(type) << " " << button;
    }
}

TEST_F(PopupJourney, AReusedDialogShowsOnlyWhatItIsGivenNow)
{
    player.EnterLobby();
    Answers answers;
    Ask(answers, InfoPopupType::YES_NO_CANCEL, "Three ways?");
    player.Tap("InfoPopup/LABEL_CANCEL").WaitForGone("InfoPopup");
    Ask(answers, InfoPopupType::OK, "Just one.");
    player.WaitFor("InfoPopup");
    EXPECT_EQ(player.Reads("InfoPopup"), "Notice Just one. OK");
    EXPECT_FALSE(player.Sees("InfoPopup/Label_No"));
}

TEST_F(PopupJourney, AnUnknownPopupIsLoggedAndTheQueueGoesOn)
{
    player.EnterLobby();
    Answers answers;
    PopupManager::Open("NoSuchPopup");
    Ask(answers, InfoPopupType::OK, "Still here.");
    player.WaitFor("InfoPopup");
    EXPECT_TRUE(log.Has("NoSuchPopup is missing"));
}

TEST_F(PopupJourney, AFadeAskedForWhileOneFadesOutStillCoversTheScreenAndAnswers)
{
    using ZANTO::FadeInOutData;
    using ZANTO::FadeInOutPopup;
    player.EnterLobby();
    Answers answers;
    PopupManager::Open<FadeInOutPopup>(FadeInOutData{.fadeInDoneCallback = {&answers, &Answers::First}});
    player.WaitUntil([&] { return answers.first == 1; });
    PopupManager::Close<FadeInOutPopup>();
    player.Step();
    PopupManager::Open<FadeInOutPopup>(FadeInOutData{.fadeInDoneCallback = {&answers, &Answers::Second}});
    player.WaitUntil([&] { return answers.second == 1; }, "the second fade's answer");
    EXPECT_TRUE(PopupManager::IsOpendPopup<FadeInOutPopup>());
    EXPECT_EQ(answers.first, 1);
}
