#pragma once

#include "core/singleton.h"
#include "platform/publisher/kex_service_platform.h"

/// Runs the calls to the publisher's services. Each hands its finished service to the callback, error or not.
class KexRequestManager : public Singleton<KexRequestManager> {
public:
    using Finished = Callback<const KexServicePlatform&>;

    /// Takes the web API's switch for the notice board.
    void Init(bool kexNoticeState);
    bool GetNoticeBoardState() const;

    /// The service check. When it does not pass, a dialog tells the player why and decides what happens next.
    Routine StartCheckUDWRoutine(Callback<> successCallBack = {});
    void UDW_TEST() { StartRoutine(StartCheckUDWRoutine()); }

    /// The publisher's notices for the lobby: the cross promotion, then the notice board, each when there is one.
    Routine ShowPublisherNotices();

    void RequestUDW(Finished result, Callback<> connectFail = {});
    void RequestKexNoticeBoard(bool isLobbyURL, Finished result);
    void RequestKexCrossPromotionClear(Finished result = {});
    void RequestExitPopupUrl(Finished result);
    void RequestFAQPopupUrl(Finished result);
    void RequestInfoUrl(Finished result);
    void RequestPrivacyUrl(Finished result);
    void RequestGunForumUrl(uint32_t gunCode, Finished result);

    /// Fills placeholders such as $SSN$ and $GUSN$ from the build, the device and the player.
    static std::string GetKexServiceParam(std::string text);
    static std::string GetMD5HashString(std::string text);

private:
    void RequestNoticeBoardData(Finished result);
    void RequestKexCrossPromotion(const KexNoticeBoardDataResult& data, Finished result);
    Routine RunService(Shared<KexServicePlatform> service, Finished result, Callback<> connectFail = {});
    bool _UDWResultCheck(const KexUDWResult& result, int code);

    Shared<KexUDWResult> kexresult;
    bool _EnableNoticeBoard = false;
    bool _goNext = false;

    ENGINE_COMPONENT(KexRequestManager, Component)
};
