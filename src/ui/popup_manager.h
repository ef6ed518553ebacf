#pragma once

#include "engine/base/type_name.h"
#include "ui/popup_base.h"

#include <deque>
#include <map>

class LoadingIndicator;
namespace engine {
class Camera;
}

/// Owns every popup. Opening goes through a queue, one popup a frame; everything else happens inside the call.
/// The static operations work from anywhere, and the others are reached through `CEO::popupManager`.
class PopupManager : public Component {
public:
    /// A popup's id: the name of its class, which is also that of its template.
    template <class T>
    static std::string IdOf()
    {
        static_assert(std::derived_from<T, PopupBase>);
        return engine::ShortTypeName(typeid(T));
    }

    /// An auto-controlled popup is kept for reuse when it closes, and later popups are stacked above it.
    template <class T>
    static void Open(Any data = {}, PopupCallback opened = {}, PopupCallback closed = {}, bool autoControlled = true)
    {
        Open(IdOf<T>(), std::move(data), std::move(opened), std::move(closed), autoControlled);
    }
    static void Open(std::string_view popupId, Any data = {}, PopupCallback opened = {}, PopupCallback closed = {},
                     bool autoControlled = true);

    /// Gives the open popups of that kind new data, or opens one with it.
    template <class T>
    static void UpdateData(Any data, PopupCallback closed = {})
    {
        UpdateData(IdOf<T>(), std::move(data), std::move(closed));
    }
    static void UpdateData(std::string_view popupId, Any data, PopupCallback closed = {});

    template <class T>
    static void Close()
    {
        Close(IdOf<T>());
    }
    static void Close(std::string_view popupName);
    static void CloseAll(std::string_view ignore = {});

    static void Hide(std::string_view target);
    static void UnHide(std::string_view target);
    /// Hides the others as one set. UnHideAll brings back the set hidden last.
    static void HideAll(std::vector<std::string> ignore = {});
    static void UnHideAll();
    /// Moves every other popup to the layer that is drawn out of focus.
    static void FocusOut(std::string_view ignore = {});
    static void FocusIn();
    /// Destroys the popups that are cached or hidden.
    static void ClearPopupInstance(float delay = 0);

    template <class T>
    static bool IsOpendPopup()
    {
        return IsOpendPopup(IdOf<T>());
    }
    static bool IsOpendPopup(std::string_view popupID);
    /// The lowest open popup of that kind, if any.
    template <class T>
    static Ref<T> Find()
    {
        return GetPopupBase(IdOf<T>()).template As<T>();
    }
    static Ref<PopupBase> GetPopupBase(std::string_view id);
    /// The open InfoPopup that was given that custom key, if any.
    static Ref<PopupBase> TryFindInfoPopup(std::string_view key);
    /// Whether an InfoPopup given that custom key is open, or waits its turn to open.
    static bool IsInfoPopupShownOrQueued(std::string_view key);
    /// False for a screen that the game does not have yet.
    static bool IsKnownPopup(std::string_view popupId);

    // The standard dialogs. The busy indicator is up until the dialog has opened.
    static void InfoOK(std::string_view key, Callback<> callback = {});
    /// `key` is the dialog's custom key, for TryFindInfoPopup.
    static void InfoOK_Text(std::string text, Callback<> callback = {}, std::string key = {});
    /// The same for a notice whose OK the game must hear: no other screen's loading closes it.
    static void InfoOK_Owed(std::string text, Callback<> callback, std::string key);
    static void InfoYesOrNo(std::string_view key, Callback<> callback = {});
    static void InfoCashShop_Cash(PopupCallback callBackOpen = {}, PopupCallback callBackClose = {});
    static void InfoCashShop_Gold();
    static void InfoCashShop_Rose();
    static void CashShop_Gem();
    static void CashShop_Gold();
    static void MessageNotification(std::string message);

    bool IsOpenedPopup(std::string_view popupName) const { return static_cast<bool>(GetOpenedPopupBase(popupName)); }
    Ref<SceneObject> GetOpenedPopupObject(std::string_view popupName) const;
    /// The first request for that popup that is still queued.
    const PopupData* GetOpenedPopupData(std::string_view popupName) const;
    /// Whether no popup is queued, opening or closing.
    bool IsSettled() const;

    Ref<PopupBase> GetLastPopup() const;
    void CloseLastOpenedPopup() const;
    void EnterBackButton() const;
    /// Offers the back key to each open popup that no other covers, the newest first: true once one took it.
    bool OfferBackKeyToUncovered() const;
    /// The back type of the top popup, once the currency bar has been moved out of the way. Nothing without popups.
    std::optional<BackProcessType> TryFindBackProcessType();

    void SetMultiTouch(bool multiTouch);
    /// Closes and destroys every popup at once, and forgets the queue.
    void ClearAll();

    /// Active while a popup is open.
    OptionalRef<SceneObject> popupUIRoot;
    OptionalRef<engine::Camera> uiRenderCamera;
    Ref<SceneObject> popupParent;
    OptionalRef<LoadingIndicator> loadingIndicator;
    /// The popups that are built in, because they are needed before the bundles have been downloaded.
    std::vector<std::string> basePopupList;

private:
    Ref<PopupBase> GetOpenedPopupBase(std::string_view popupName) const;
    using Popups = std::vector<Ref<PopupBase>>;

    static constexpr size_t closeQueueLimitCount = 3;
    static constexpr int startUniqId = 0;

    void OnActivate() override { _Listen(true); }
    void OnDeactivate() override { _Listen(false); }
    void OnFrame() override;
    void _Listen(bool on);

    void _OnMgrPopup(const PopupData& request);
    void _OnMgrPopupClose(const PopupData& request);
    /// Closes every popup but the one of the id spared and those that owe an answer.
    void _OnMgrPopupCloseAll(const PopupData& spared);
    void _CloseAll(std::string_view spared, bool sparingOwed);
    void _OnMgrPopupHide(const PopupData& request);
    void _OnMgrPopupHideAll(const std::vector<std::string>& spared);
    void _OnMgrPopupUnHide(const PopupData& request);
    void _OnMgrPopupUnHideAll(const PopupData&);
    void _OnMgrPopupUpdateData(const PopupData& request);
    Ref<PopupBase> _OnMgrGetPopupBase(const std::string& id) { return GetOpenedPopupBase(id); }
    void _ClearPopup(float delay);
    void _OnFocusOut(const PopupData& spared);
    void _OnFocusIn(const PopupData&);
    void _PopupStart(const PopupData& request);
    void _OnPopupOpen(const PopupData& record);
    void _OnPopupClose(const PopupData& record);
    void _OnPopupCloseEnd(const PopupData& record);

    void _LoadInstance(PopupData request);
    Ref<PopupBase> _FindReusable(const PopupData& request) const;
    Ref<PopupBase> _InstancePopup(const PopupData& request);
    Ref<SceneObject> _FindTemplate(const std::string& id) const;
    int _GenUniqId(const std::string& id) const;
    Ref<PopupBase> _GetPopup(const PopupData& record) const;
    Popups _OpenPopups(std::string_view id) const;
    void _OverDepth(const PopupBase& popup) const;
    Ref<PopupBase> _GetTopLayeredPopup(const PopupBase& popup) const;
    /// A bar that keeps its own depth lies over the screen on top, and under a modal popup on top.
    void _KeepBarsInPlace() const;
    void _PushToCloseQueue(const Ref<PopupBase>& popup);
    void _RemovePopup(const Ref<PopupBase>& popup);
    void _RemoveInactivePopups();
    void _CleanUpHideList();
    void _CheckActivatePopupManagerUIRoot();

    std::deque<PopupData> openQueue;
    /// Bottom first. Hidden popups stay in it.
    Popups openedList;
    Popups hideList;
    std::vector<Popups> hideQueue;
    /// Every living popup, by id and uid.
    std::map<std::string, std::map<int, Ref<PopupBase>>> instanceMap;
    /// Closed popups kept for reuse, oldest first.
    Popups closeQueue;

    ENGINE_COMPONENT(PopupManager, Component, popupUIRoot, uiRenderCamera, popupParent, loadingIndicator, basePopupList)
};
