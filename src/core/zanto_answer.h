#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Reports the player's progress. Five moments go to the analytics, attribution and social services; the rest are
/// markers in the log. Nothing is waited for.
namespace ZantoAnswer {

using Parameters = std::vector<std::pair<std::string, std::string>>;

void LogLogined();
void LogCreateNickName();
void LogStartTutorial();
void LogEndTutorial();
void LogPurchase(float price, const std::string& currency, const std::string& packageName);

void Log(std::string_view key, std::string_view desc);
void LogLoginFlow(std::string_view desc);
void LogFirstStart(std::string_view desc);
void LogBattleFlow(std::string_view desc);
void LogStory(std::string_view desc);
void LogGameGuide(std::string_view desc);

/// Starts the crash reports.
void Init();
void SendEvent_Analytics(const std::string& eventName, const Parameters& parameters);
void SendEvent_Attribution(const std::string& token);
void SendEvent_Attribution_Purchase(const std::string& price, const std::string& currency);
void SendEvent_FB(const std::string& eventName);
void SendEvent_FB_Purchase(float amount, const std::string& currency, const std::string& packageName);

} // namespace ZantoAnswer
