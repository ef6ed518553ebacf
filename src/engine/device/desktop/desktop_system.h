#pragma once

#include "engine/device/analytics.h"
#include "engine/device/system.h"

namespace engine {

class DesktopSystem : public System {
public:
    std::string Model() const override { return "Desktop PC"; }
    std::string NameAndVersion() const override;
    /// Made up for this installation: it says nothing about the machine.
    std::string UniqueId() const override;
    /// All zeros, as on a phone whose owner has opted out.
    std::string AdvertisingId() const override { return "00000000-0000-0000-0000-000000000000"; }
    std::string Language() const override;
    void OpenUrl(const std::string& url) override;

    /// Outranks the environment's.
    std::string language;
    /// While this is off, addresses are only noted.
    bool launchesBrowser = false;
    std::vector<std::string> openedUrls;
};

/// Plays the phone's side of the bridge, with a sheet for the permission request.
class DesktopNativeSide : public NativeBridge, public Object {
public:
    void SetReceiver(Receiver receiver) override { _receiver = std::move(receiver); }
    void Call(const std::string& method, const std::vector<int64_t>& arguments) override;

    bool crossPromotionCompleted = false;
    /// In milliseconds.
    std::vector<int64_t> vibrations;

private:
    void _Answer(std::string method, std::string text);
    void _AskForPermission();

    Receiver _receiver;
};

class DesktopCommunityPage : public CommunityPage {
public:
    void SetListeners(Callback<> opened, Callback<> closed) override;
    /// Without an address the page closes again by itself. The address is asked for in `language` ("lang=").
    void OpenHome(const std::string& language) override;

    std::string homeAddress;

private:
    Callback<> _opened;
    Callback<> _closed;
};

/// Sends nothing anywhere.
class DesktopAnalytics : public Analytics {
public:
    void Start() override { started = true; }
    void SetInUse(bool value) override { inUse = value; }
    void Record(AnalyticsEvent event) override { recorded.push_back(std::move(event)); }

    bool started = false;
    bool inUse = false;
    std::vector<AnalyticsEvent> recorded;
};

} // namespace engine
