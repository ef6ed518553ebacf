#pragma once

#include "core/prelude.h"

class PopupBase;
namespace engine {
class Panel;
class Tween;
} // namespace engine

/// What the back key does while a popup is on top: close it, go back through RadioStation's back stack, offer to
/// quit, or leave it to the popup's OnEventCustomBackBtn.
ENGINE_ENUM(BackProcessType, NONE, CLOSE_CANCEL, BACK_SCENE, GAME_EXIT_ZEL, CUSTOM);

/// The function may take the popup, or nothing.
using PopupCallback = Callback<Ref<PopupBase>>;

/// A request to the popup manager, which the popup then keeps as its identity.
struct PopupData {
    static constexpr int kNoInstance = -1;

    /// Whether the closed popup is kept for reuse rather than destroyed.
    bool autoControlled = false;
    int uid = kNoInstance;
    /// The name of the popup's class and of its template.
    std::string id;
    Any data;
    PopupCallback callbackOpenEnd;
    PopupCallback callbackCloseEnd;
};

/// The base of every screen and dialog: a component on the root panel of the template of the same name.
///
///     PopupManager::Open<GunInfoPopup>(GunInfoPopupData{.gun = gun});
///
///     void GunInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
///     {
///         _data = data.Get<GunInfoPopupData>();
///         PopupBase::OnOpenEnter(data, open);
///     }
///
/// A popup whose OnOpenEnter throws, as Get does for data of another type, is logged and does not open. A closed
/// popup may be opened again, so OnOpenEnter sets everything that an opening can have changed.
class PopupBase : public Component {
public:
    /// A popup that is still opening closes as soon as it is open.
    virtual void Close();
    void Hide();

    /// `open` starts the opening animation; it may be kept and called later.
    virtual void OnOpenEnter(const Any& /*data*/, const Callback<>& open) { open(); }
    virtual void OnOpenEnd() {}
    virtual void OnCloseEnter() {}
    virtual void OnCloseEnd() {}
    virtual void OnCloseAnother(const std::string& /*id*/) {}
    /// New data for a popup that is already open.
    virtual void OnUpdateData(const Any& /*data*/) {}
    virtual void OnHide() { IsHide = true; }
    virtual void OnUnHide() { IsHide = false; }
    /// The back key, before `AndroidBackType` is acted on.
    virtual void OnBack() {}
    /// The back key, offered first to a popup that nothing covers, for something of its own that lies over the screens
    /// under it, as the currency bar's drawer does. True when it took the key, which then goes no further.
    virtual bool TakeBackKey() { return false; }
    /// Whether it stays up when every popup is closed for another screen: a question whose answer the game must have.
    virtual bool OwesAnAnswer() const { return false; }
    virtual void OnEventCustomBackBtn() {}

    void StartOpen();
    void StartClose();
    /// Takes over the request's two callbacks and nothing else.
    void OnRefreshCallBack(const PopupData& data);

    /// Makes the back key run `action` once while this popup is open and its back type is BACK_SCENE.
    void PushBackAction(Callback<> action) const;

    /// Each set plays together, on real time.
    std::vector<Ref<engine::Tween>> tweenOpen;
    std::vector<Ref<engine::Tween>> tweenClose;
    BackProcessType AndroidBackType = BackProcessType::NONE;
    /// Opens above everything, and later popups stay below it.
    bool AlwaysTop = false;
    /// Keeps the depth of its template, and later popups take no notice of it.
    bool IgnoreDepthAlign = false;
    /// Opening it while it is open only gives it the new data.
    bool onlyOne = false;
    /// Covers everything under it, those that keep their own depth too: no bar's button works behind a dialog.
    bool modal = false;

    Ref<engine::Panel> panel;
    PopupData popupBaseData;
    bool IsHide = false;
    bool IsClosing = false;
    /// From the end of the opening to the end of the closing.
    bool Opened = false;

protected:
    /// For data that may be left out: `fallback` when there is none, and still an error when it is not a T.
    template <class T>
    static T DataOr(const Any& data, T fallback = {})
    {
        return data.HasValue() ? data.Get<T>() : std::move(fallback);
    }

    /// Override this rather than OnCreate, and call the base.
    virtual void OnCreated();
    void OnCreate() final { OnCreated(); }

private:
    void StartOpenTween() { _OpenTweenEnd(); }
    void StartCloseTween() { _CloseTweenEnd(); }
    void _OpenTweenEnd();
    void _CloseTweenEnd();

    bool _closesOnceOpen = false;

    ENGINE_COMPONENT(PopupBase, Component, tweenOpen, tweenClose, AndroidBackType, AlwaysTop, IgnoreDepthAlign, onlyOne,
                     modal)
};
