/*
 * Plays the operating system, the native bridge and the community page on a desktop. Bridge calls
 * are told apart by method name, and their replies go through _Answer to the receiver on a later
 * frame. The installation's id and its phone permission share one record on disk, which is opened
 * anew at each use, so a change lasts only once it is saved.
 */
#include "engine/device/desktop/desktop_system.h"

#include "engine/base/log.h"
#include "engine/base/md5.h"
#include "engine/device/desktop/stand_in.h"
#include "engine/device/device.h"
#include "engine/ui/localization.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>

namespace engine {
namespace {

struct Installation {
    std::string id;
    bool phonePermitted = false;

    ENGINE_RECORD(Installation, id, phonePermitted)
};

// Each call reads the file again. Keep the result in a variable to change it, and call Save on
// that same variable.
DeviceMemory<Installation> ThisInstallation()
{
    return DeviceMemory<Installation>{"installation"};
}

std::string LocaleJson()
{
    const std::string language = Device::OperatingSystem().Language();
    const TimeSpan offset = Clock::LocalOffset();
    // The sign comes from the ticks because an offset of less than an hour has 0 hours, which
    // carry no sign. Minus 3 hours 30 minutes gives "-03:30".
    const std::string zone =
        Format("{0}{1:D2}:{2:D2}", offset.ticks < 0 ? "-" : "+", std::abs(offset.Hours()), std::abs(offset.Minutes()));
    // The country follows from the language alone: "ko" gives KR and everything else US, whatever
    // region the locale names.
    return ToJsonText(std::map<std::string, std::string>{{"CountryCode", language == "ko" ? "KR" : "US"},
                                                         {"LanguageCode", language},
                                                         {"TimeZoneID", "GMT" + zone},
                                                         {"TimeZoneOffSet", zone}});
}

} // namespace

std::string DesktopSystem::NameAndVersion() const
{
    utsname name{};
    return uname(&name) == 0 ? Format("{0} {1}", name.sysname, name.release) : "Unknown";
}

std::string DesktopSystem::UniqueId() const
{
    auto installation = ThisInstallation();
    // Made at the first request from the time of day and then saved, so later calls find it in the
    // record.
    if (installation->id.empty()) {
        installation->id = Md5Hex(FormatValue(DateTime::UtcNow().Ticks()));
        installation.Save();
    }
    return installation->id;
}

std::string DesktopSystem::Language() const
{
    if (!language.empty())
        return language;
    // The first variable with a usable code wins, and an unset or empty one passes the turn on.
    // "ko_KR.UTF-8" is cut at the underscore to "ko"; "C.UTF-8" is cut at the dot to "C", which
    // counts as English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = std::getenv(variable) ? std::getenv(variable) : "";
        const std::string_view code = locale.substr(0, locale.find_first_of("_."));
        if (!code.empty())
            return code == "C" || code == "POSIX" ? "en" : std::string{code};
    }
    return "en";
}

void DesktopSystem::OpenUrl(const std::string& url)
{
    // The comparison is case-sensitive, and a refused address is not noted in openedUrls either.
    if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("market://"))
        return Log::Warning("Only web and store addresses can be opened");
    openedUrls.push_back(url);
    if (!launchesBrowser)
        return;

    // The argument array wants writable characters and a null at its end, hence the local copies.
    // No shell is involved, so the address arrives as one argument whatever characters it holds.
    std::string program = "xdg-open";
    std::string address = url;
    const std::array<char*, 3> arguments{program.data(), address.data(), nullptr};
    if (pid_t child = 0; posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        Log::Warning("No browser could be started: xdg-open is missing");
}

// Vibration is noted without a reply and needs one argument, as at(0) throws on an empty list. The
// permission request replies only once its sheet is answered.
void DesktopNativeSide::Call(const std::string& method, const std::vector<int64_t>& arguments)
{
    if (method == "U2N_IsNeedPermissionPhone")
        _Answer("N2U_IsNeedPermissionPhone", FormatValue(!ThisInstallation()->phonePermitted));
    else if (method == "U2N_CheckPermissionDialog")
        _Answer("N2U_CheckPermission", "false");
    else if (method == "U2N_RequestPermission")
        _AskForPermission();
    else if (method == "U2N_RequestPhoneData")
        _Answer("N2U_GetPhoneData", "stand-in-phone");
    else if (method == "U2N_GetLocaleInfo")
        _Answer("N2U_GetLocaleInfo", LocaleJson());
    else if (method == "U2N_CheckKEXCrossPromotion")
        _Answer("N2U_CheckKEXCrossPromotionResult", FormatValue(crossPromotionCompleted));
    else if (method == "U2N_Vibrate_Time")
        vibrations.push_back(arguments.at(0));
    else
        Log::Error(Format("The native side has no method {0}", method));
}

void DesktopNativeSide::_Answer(std::string method, std::string text)
{
    // The receiver is looked up at delivery, so the one set by then hears the answer.
    AnswerLater({this, [this, method, text] { _receiver(method, text); }});
}

void DesktopNativeSide::_AskForPermission()
{
    const auto answer = [this](int choice) {
        // Opened when the choice is made, not when the sheet is shown, so that saving writes back
        // the id as it is by then.
        auto installation = ThisInstallation();
        installation->phonePermitted = choice == 0;
        installation.Save();
        _Answer("N2U_OnPermissionsResult", FormatValue(installation->phonePermitted));
    };
    Sheets::Show({.title = Localize("Device_Permission_Title"),
                  .text = Localize("Device_Permission_Text"),
                  .choices = {"Device_Permission_Allow", "Device_Permission_Deny"},
                  .chosen = {this, answer}});
}

void DesktopCommunityPage::SetListeners(Callback<> opened, Callback<> closed)
{
    _opened = std::move(opened);
    _closed = std::move(closed);
}

void DesktopCommunityPage::OpenHome(const std::string& language)
{
    // Queued before anything else, so that opened is heard ahead of closed even when there is no
    // address.
    AnswerLater(_opened);
    if (homeAddress.empty())
        return AnswerLater(_closed);
    // An address that already has a query gets its language appended: "page?x=1" becomes
    // "page?x=1&lang=ko".
    const std::string_view joint = homeAddress.find('?') == std::string::npos ? "?" : "&";
    // The one button and the back key both make choice 0. The closed listener is copied now, so a
    // later SetListeners does not affect this page.
    Sheets::Show({.title = Localize("Device_Community_Title"),
                  .page = Format("{0}{1}lang={2}", homeAddress, joint, language),
                  .choices = {"Device_Close"},
                  .chosen = Unowned{[closed = _closed] { closed(); }},
                  .back = 0});
}

} // namespace engine
