#pragma once

#include "engine/base/callback.h"
#include "engine/base/reflection.h"

namespace engine {

struct AchievementProgress {
    std::string id;
    /// From 0 to 100.
    double percent = 0;

    ENGINE_RECORD(AchievementProgress, id, percent)
};

struct SignInResult {
    bool success = false;
    /// Empty when the player merely cancelled.
    std::string error;
};

/// An account service outside the game that vouches for the player.
class SignIn {
public:
    virtual ~SignIn() = default;

    /// Asks the player, unless the device remembers a sign-in.
    virtual void Authenticate(const std::vector<std::string>& permissions, Callback<SignInResult> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserId() const = 0;
    /// What proves the sign-in to a server; empty when there is none. Never log it.
    virtual std::string Proof() const = 0;
    virtual void SignOut() = 0;
};

/// A sign-in that also keeps achievements and leaderboards.
class GameService : public SignIn {
public:
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ReportProgress(const std::string& id, double percent, Callback<bool> done) = 0;
    virtual void ReportScore(const std::string& board, int64_t score, Callback<bool> done) = 0;
    virtual void LoadAchievements(Callback<const std::vector<AchievementProgress>&> done) = 0;
    virtual void ResetAchievements(Callback<bool> done) = 0;
};

/// A sign-in of a social network, whose client must be initialised first.
class SocialNetwork : public SignIn {
public:
    virtual void Initialize(Callback<> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    /// The link through which the game was installed; empty when there is none.
    virtual void FetchDeferredLink(Callback<const std::string&> done) = 0;
    /// Tells whether the query was answered without an error.
    virtual void Query(const std::string& path, Callback<bool> done) = 0;
};

} // namespace engine
