#pragma once

#include "social/family/defs_family.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class CustomUIInput;

namespace ZANTO::Family {

using Notice = Shared<MasterData::WASObject_FamilyNotice>;

/// The family's notice. Managers may write a new one from it.
class FamilyNoticePopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnUpdateData(const Any& data) override;
    void Init(Notice notice);
    void Rewrite();

private:
    Ref<Label> noticeTitle;
    Ref<Label> content;
    Ref<Label> sendBy;
    Ref<Button> rewriteButton;
    Ref<SceneObject> noNotice;
    Notice _curData;

    ENGINE_COMPONENT(FamilyNoticePopup, PopupBase, noticeTitle, content, sendBy, rewriteButton, noNotice)
};

/// The same notice inside another screen.
class NoticeBoardUI : public Component {
public:
    void Init(Notice notice);
    void RewriteButton();
    void Close();

private:
    Ref<Label> noticeTitle;
    Ref<Label> content;
    Ref<Label> sendBy;
    Ref<Button> rewriteButton;
    Notice _curData;

    ENGINE_COMPONENT(NoticeBoardUI, Component, noticeTitle, content, sendBy, rewriteButton)
};

/// Writes a new notice. It closes at once; the notice popup shows the notice when the server has it.
class FamilyNoticeEditPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void Init(Notice notice);
    void SendFamilyNotice();

private:
    Ref<CustomUIInput> noticeTitleInput;
    Ref<CustomUIInput> noticeDescInput;

    ENGINE_COMPONENT(FamilyNoticeEditPopup, PopupBase, noticeTitleInput, noticeDescInput)
};

/// Whether the player may write the family's notice and change its settings.
bool IsFamilyManager();

} // namespace ZANTO::Family
