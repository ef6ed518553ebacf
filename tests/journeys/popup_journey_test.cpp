/*
 * Opens popups straight through PopupManager or by way of the lobby, and checks their order, what
 * they cover and what they answer. Opening only queues a popup, so the tests step or wait before
 * they look for it. An Answers object counts the callbacks, which shows an answer that came twice
 * as well as one that never came.
 */
#include "engine/device/web_view.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"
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

// The dialog's two answers and its closing each go to their own counter, bound by the address of
// `answers`. Nothing is waited for here.
void Ask(Answers& answers, InfoPopupType type, std::string text)
{
    PopupManager::Open<InfoPopup>(
        InfoPopupData{type, std::move(text), {&answers, &Answers::First}, {&answers, &Answers::Second}}, {},
        {&answers, &Answers::Closed});
}

/// The page that a web view widget lays over the screen.
Ref<engine::WebView> Page()
{
    // The page may hang under any of the roots, so they are searched in turn. Null means that no
    // page is up, which the tests use as the sign that it has gone.
    for (const Ref<engine::UIRoot>& root : engine::UIRoot::All()) {
        if (const auto page = root->GetObject().GetComponentInChildren<engine::WebView>())
            return page;
    }
    return nullptr;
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

    // Reads joins the title, the text and the button's label with blanks, so one comparison covers
    // the whole dialog.
    EXPECT_EQ(player.Reads("InfoPopup#1"), "Notice second OK");
    EXPECT_TRUE(player.CanTap("InfoPopup#1/LABEL_OK"));
    EXPECT_FALSE(player.CanTap("InfoPopup#0/LABEL_OK")) << "the later popup covers the earlier";
    EXPECT_FALSE(player.CanTap("LobbyMenuPopup")) << "a dialog blocks the lobby under it";

    // One press closes the top dialog alone, and the earlier one is left to answer the next press.
    player.Back().WaitUntil([&] { return player.Count("InfoPopup") == 1; });
    EXPECT_EQ(player.Reads("InfoPopup"), "Notice first OK");
    // The last second leaves time for a closing answer that comes late or twice to be counted.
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
    // LABEL_CANCEL means two things: in YES_NO it gives the second answer, in YES_NO_CANCEL
    // neither, and the dialog just closes.
    for (const auto& [type, button, first, second] : {
             Case{InfoPopupType::OK, "LABEL_OK", 1, 0},
             Case{InfoPopupType::YES_NO, "LABEL_CANCEL", 0, 1},
             Case{InfoPopupType::YES_NO_CANCEL, "Label_Yes", 1, 0},
             Case{InfoPopupType::YES_NO_CANCEL, "Label_No", 0, 1},
             Case{InfoPopupType::YES_NO_CANCEL, "LABEL_CANCEL", 0, 0},
         }) {
        // Made anew in each round, so the counts start from zero.
        Answers answers;
        Ask(answers, type, "Sure?");
        // The second tap may land while the dialog is closing. The further second lets its answer
        // show up in the counts if it had one.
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
    // The kind with the most buttons goes first, so that anything left over from it would show in
    // the smaller dialog.
    player.Tap("InfoPopup/LABEL_CANCEL").WaitForGone("InfoPopup");
    Ask(answers, InfoPopupType::OK, "Just one.");
    player.WaitFor("InfoPopup");
    // An exact match: a leftover label would add its words.
    EXPECT_EQ(player.Reads("InfoPopup"), "Notice Just one. OK");
    EXPECT_FALSE(player.Sees("InfoPopup/Label_No"));
}

TEST_F(PopupJourney, AnUnknownPopupIsLoggedAndTheQueueGoesOn)
{
    player.EnterLobby();
    Answers answers;
    PopupManager::Open("NoSuchPopup");
    Ask(answers, InfoPopupType::OK, "Still here.");
    // The dialog stands behind the missing popup in the queue, so its arrival shows that the
    // failure did not stop the queue.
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
    // One frame takes the first popup into its fade-out, and the second is asked for before that
    // has ended.
    player.Step();
    PopupManager::Open<FadeInOutPopup>(FadeInOutData{.fadeInDoneCallback = {&answers, &Answers::Second}});
    player.WaitUntil([&] { return answers.second == 1; }, "the second fade's answer");
    EXPECT_TRUE(PopupManager::IsOpendPopup<FadeInOutPopup>());
    // The second fade answers through its own callback and does not repeat the first one's.
    EXPECT_EQ(answers.first, 1);
}

TEST_F(PopupJourney, APageLiesOverItsFrameOnTheScreenWhileThePopupOpensAndOnceItHas)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account&) {}); // a player with a name already
    player.TapThroughTo("KexNoticeBoardPopup");
    player.WaitUntil([&] { return player.Sees("Label_Notice_Title"); }, "the board");
    // Two corners are compared, so position and size both count. A corner off by 1 in x and y is
    // 1.41 away and passes; one off by 2 in x fails.
    const auto overlaps = [&] {
        const engine::Rect frame = player.Find("KexNoticeBoardPopup/UIWebviewWidget")->ScreenBounds();
        const engine::Rect page = Page()->ScreenBounds();
        return glm::distance(frame.min, page.min) < 1.5f && glm::distance(frame.max, page.max) < 1.5f;
    };
    player.WaitUntil(overlaps, "the page to lie over its frame", 2);
    // A second later the opening is over, and a page that had stopped following its frame would
    // lie elsewhere.
    player.Wait(1);
    EXPECT_TRUE(overlaps());
    // An empty page over an empty frame would pass the comparison too.
    EXPECT_FALSE(Page()->ScreenBounds().IsEmpty());
    player.Tap("KexNoticeBoardPopup/Close").WaitForGone("KexNoticeBoardPopup");
    player.WaitUntil([&] { return !Page(); }, "the page to go with its popup", 2);
}

TEST_F(PopupJourney, APopupOpenedOverAScreenThatIsNotKeptForReuseLiesWhollyOverIt)
{
    // The battle search is the zone's own screen, made anew each time; the lobby's screen has gone with its zone.
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Step(3);
    player.Tap("ReadyForBattlePopup/StarBoxInfo").WaitFor("BoxInfoPopup").Wait(1);
    EXPECT_TRUE(player.CanTap("BoxInfoPopup/Close"));
    EXPECT_FALSE(player.CanTap("ReadyForBattlePopup/Start")) << "the search screen under it takes no taps";
}
