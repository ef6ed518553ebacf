/*
 * Shows the family's notice in a popup and on a board, and lets a manager write a new one. Both
 * views fill their labels through ShowNotice and hand the notice they hold to the edit popup,
 * which sends the new text to the server. The notice in the answer goes to the notice popup
 * through OnUpdateData, while the board takes a notice only through Init.
 */
#include "social/family/family_notices.h"

#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_server_client.h"
#include "ui/controls/custom_ui_input.h"
#include "ui/popup_manager.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyNoticePopup, Rewrite)
ENGINE_REGISTER(NoticeBoardUI, RewriteButton, Close)
ENGINE_REGISTER(FamilyNoticeEditPopup, SendFamilyNotice)

namespace {

/// The labels that the popup and the board share. Player-written text shows as it is typed.
void ShowNotice(const Notice& notice, Label& title, Label& content, Label& sendBy, Button& rewrite)
{
    // A null notice blanks all three labels, so no text stays from the notice shown before.
    title.SetText(notice ? notice->family_notice_subject : "");
    content.SetText(notice ? notice->family_notice_text : "");
    sendBy.SetText(notice ? Localize("Family_Notice_From", notice->family_notice_user_nickname) : "");
    // This depends on the player's grade alone, so a manager can also write the first notice when
    // there is none.
    rewrite.SetActive(IsFamilyManager());
}

} // namespace

bool IsFamilyManager()
{
    const LocalUserData& me = *LocalUserData::Instance();
    // Without a member row for the player the answer is false.
    const auto member = me.GetMyFamilyMemberInfo(me.account_idx);
    return member && IsManagerGrade(member->family_member_grade);
}

void FamilyNoticePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    OnUpdateData(data);
    PopupBase::OnOpenEnter(data, open);
}

void FamilyNoticePopup::OnUpdateData(const Any& data)
{
    // Opening and updating share this path; data that holds no Notice is shown as no notice.
    const Notice* notice = data.TryGet<Notice>();
    Init(notice ? *notice : nullptr);
}

void FamilyNoticePopup::Init(Notice notice)
{
    _curData = std::move(notice);
    ShowNotice(_curData, *noticeTitle, *content, *sendBy, *rewriteButton);
    noNotice->SetActive(!_curData);
}

void FamilyNoticePopup::Rewrite()
{
    PopupManager::Open<FamilyNoticeEditPopup>(_curData);
}

void NoticeBoardUI::Init(Notice notice)
{
    _curData = std::move(notice);
    ShowNotice(_curData, *noticeTitle, *content, *sendBy, *rewriteButton);
}

void NoticeBoardUI::RewriteButton()
{
    // Close only hides the board, so _curData is still there to hand to the edit popup.
    Close();
    PopupManager::Open<FamilyNoticeEditPopup>(_curData);
}

void NoticeBoardUI::Close()
{
    SetActive(false);
}

void FamilyNoticeEditPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const Notice* notice = data.TryGet<Notice>();
    Init(notice ? *notice : nullptr);
    PopupBase::OnOpenEnter(data, open);
}

void FamilyNoticeEditPopup::Init(Notice notice)
{
    noticeTitleInput->SetValue(notice ? notice->family_notice_subject : "");
    noticeDescInput->SetValue(notice ? notice->family_notice_text : "");
}

void FamilyNoticeEditPopup::SendFamilyNotice()
{
    // An empty text sends nothing and the popup just closes; an empty title does not stop the
    // request.
    if (!noticeDescInput->Value().empty()) {
        WAS_ADD_FAMILY_NOTICE::Create(
            {.family_notice_subject = noticeTitleInput->Value(), .family_notice_text = noticeDescInput->Value()})
            .OnKey<MasterData::WASObject_FamilyNotice>("family_notice",
                                                       {this,
                                                        [](const MasterData::WASObject_FamilyNotice& notice) {
                                                            // OnUpdateData looks for a Notice, so the received
                                                            // row is copied into a shared object first.
                                                            PopupManager::UpdateData<FamilyNoticePopup>(
                                                                Make<MasterData::WASObject_FamilyNotice>(notice));
                                                        }})
            .OnSuccess({this, [] { ChatServerClient::Instance()->SendGuildInfoUpdate(); }})
            .Send();
    }
    Close();
}

} // namespace ZANTO::Family
