#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    /// Or its token, where the service knows events by token.
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    double revenue = 0;
    std::string currency;
};

/// A service that is told what the player does. Nothing is waited for and nothing comes back.
class Analytics {
public:
    // The names that such services give a meaning of their own.
    static constexpr const char* kLogin = "login";
    static constexpr const char* kTutorialBegin = "tutorial_begin";
    static constexpr const char* kTutorialComplete = "tutorial_complete";
    static constexpr const char* kPurchase = "purchase";
    static constexpr const char* kPrice = "price";
    static constexpr const char* kCurrency = "currency";

    virtual ~Analytics() = default;

    /// Reports that the application has started.
    virtual void Start() = 0;
    virtual void SetInUse(bool inUse) = 0;
    virtual void Record(AnalyticsEvent event) = 0;
};

} // namespace engine
