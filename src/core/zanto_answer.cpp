/*
 * Turns moments in the player's progress into events for the analytics, attribution and social
 * services, and into log lines. Login, nickname and the two tutorial moments go through Report,
 * which sends one event to each service; a purchase builds its own events because it carries a
 * price and currency. The remaining Log functions end in Log and reach no service from here.
 */
#include "core/zanto_answer.h"

#include "core/battle_link.h"
#include "core/settings.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "net/web/local_user_data.h"

namespace ZantoAnswer {
namespace {

using engine::Analytics;
namespace Device = engine::Device;

const AttributionTokens& Tokens()
{
    // Looked up at each call, so the tokens come from whichever settings are current.
    return Settings::Current().attribution;
}

/// The analytics event carries the nickname as its one parameter.
void Report(const std::string& token, const char* event, const char* parameter, const char* socialEvent)
{
    SendEvent_Attribution(token);
    // The nickname is read at this moment, so a new one has to be in LocalUserData before
    // LogCreateNickName is called.
    SendEvent_Analytics(event, {{parameter, LocalUserData::Instance()->user_nickname()}});
    SendEvent_FB(socialEvent);
}

} // namespace

void LogLogined()
{
    Report(Tokens().login, "login", Analytics::kLogin, "Logined");
    Log("Logined", "Logined");
}

void LogCreateNickName()
{
    // Here "nickname" names the analytics event and the first "CreateNickName" its parameter,
    // whose value is the nickname; the second names the social event.
    Report(Tokens().nickname, "nickname", "CreateNickName", "CreateNickName");
    // Logged under the "FirstStart" key, together with the other steps of a first start.
    LogFirstStart("CreateNickName");
}

void LogStartTutorial()
{
    Report(Tokens().tutorialStart, "tutorial_start", Analytics::kTutorialBegin, "StartTutorial");
    Log("Start Tutorial Flow", "StartTutorial");
}

void LogEndTutorial()
{
    Report(Tokens().tutorialComplete, "tutorial_complete", Analytics::kTutorialComplete, "EndTutorial");
    Log("End Tutorial Flow", "EndTutorial");
}

void LogPurchase(float price, const std::string& currency, const std::string& packageName)
{
    // Analytics parameters are strings, so the price travels as text there and to the attribution
    // call, while the social service gets the number itself.
    const std::string priceText = FormatValue(price);
    SendEvent_FB_Purchase(price, currency, packageName);
    SendEvent_Analytics(
        "Purchase",
        {{Analytics::kPurchase, packageName}, {Analytics::kPrice, priceText}, {Analytics::kCurrency, currency}});
    SendEvent_Attribution_Purchase(priceText, currency);
    Log("Purchase", "Purchase");
}

void Log(std::string_view key, std::string_view desc)
{
    Debug::LogFormat("[Answer]", "Zanto Answer key:{0} Desc:{1}", key, desc);
}

void LogLoginFlow(std::string_view desc)
{
    Log("Login Flow", desc);
}

void LogFirstStart(std::string_view desc)
{
    Log("FirstStart", desc);
}

void LogBattleFlow(std::string_view desc)
{
    // The battle's name becomes part of the key, so BattleLink must be able to answer when this is
    // called.
    Log(Format("Battle {0}", BattleLink::Get().BattleName()), desc);
}

void LogStory(std::string_view desc)
{
    Log("Story Flow", desc);
}

void LogGameGuide(std::string_view desc)
{
    Log("Game Guide Flow", desc);
}

void Init()
{
    Device::CrashReports().Start();
}

void SendEvent_Analytics(const std::string& eventName, const Parameters& parameters)
{
    Device::Events().Record({.name = eventName, .parameters = parameters});
}

void SendEvent_Attribution(const std::string& token)
{
    // Attribution knows an event by its token, which therefore takes the place of the name.
    Device::Attribution().Record({.name = token});
}

void SendEvent_Attribution_Purchase(const std::string& price, const std::string& currency)
{
    // The text is turned back into a number. If it cannot be read, the purchase is still recorded,
    // with a revenue of 0.
    const double revenue = engine::ParseNumber<double>(price).value_or(0);
    Device::Attribution().Record({.name = Tokens().purchase, .revenue = revenue, .currency = currency});
}

void SendEvent_FB(const std::string& eventName)
{
    Device::SocialEvents().Record({.name = eventName});
}

void SendEvent_FB_Purchase(float amount, const std::string& currency, const std::string& packageName)
{
    // The package goes along as a parameter, while amount and currency use the event's own fields.
    Device::SocialEvents().Record({.name = Analytics::kPurchase,
                                   .parameters = {{"Purchased_store", packageName}},
                                   .revenue = amount,
                                   .currency = currency});
}

} // namespace ZantoAnswer
