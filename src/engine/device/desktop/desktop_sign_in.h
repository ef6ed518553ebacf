/*
 * Gives the game services and the social network one shared sign-in, and adds to it what each of
 * them does besides. The person, achievements and scores live in a memory kept under the service's
 * name, while being signed in is a plain flag that starts out false. A remembered person therefore
 * still has to go through Authenticate or, for the social network, Initialize.
 */
#pragma once

#include "engine/device/desktop/stand_in.h"
#include "engine/device/sign_in.h"

#include <map>

namespace engine {

/// A sign-in sheet with two made-up people to choose from. The device remembers the choice.
template <class Interface>
class DesktopSignIn : public Interface, public Object {
public:
    // The memory is opened with the member _name, since the parameter has been moved from by then;
    // _name must stay declared before _memory.
    explicit DesktopSignIn(std::string name) : _name{std::move(name)}, _memory{_name} {}

    void Authenticate(const std::vector<std::string>& permissions, Callback<SignInResult> done) override;
    bool IsAuthenticated() const override { return _authenticated; }
    // May name a remembered person while IsAuthenticated is still false.
    std::string UserId() const override { return _memory->user; }
    std::string Proof() const override;
    void SignOut() override;

    /// When set, every sign-in fails with it.
    std::string error;
    // Makes Proof empty although sign-in succeeds.
    bool withholdsProof = false;

protected:
    struct Memory {
        // Empty when nobody is remembered, which is what makes Authenticate show its sheet.
        std::string user;
        std::map<std::string, double> achievements;
        std::map<std::string, int64_t> scores;

        ENGINE_RECORD(Memory, user, achievements, scores)
    };

    void _Succeed(Callback<bool> done);

    std::string _name;
    DeviceMemory<Memory> _memory;
    bool _authenticated = false;
};

class DesktopGameService : public DesktopSignIn<GameService> {
public:
    using DesktopSignIn::DesktopSignIn;

    void ShowAchievements() override;
    void ShowLeaderboards() override;
    void ReportProgress(const std::string& id, double percent, Callback<bool> done) override;
    void ReportScore(const std::string& board, int64_t score, Callback<bool> done) override;
    void LoadAchievements(Callback<const std::vector<AchievementProgress>&> done) override;
    void ResetAchievements(Callback<bool> done) override;
};

class DesktopSocialNetwork : public DesktopSignIn<SocialNetwork> {
public:
    using DesktopSignIn::DesktopSignIn;

    void Initialize(Callback<> done) override;
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override { ++activations; }
    void FetchDeferredLink(Callback<const std::string&> done) override;
    void Query(const std::string& path, Callback<bool> done) override;

    bool canInitialize = true;
    // Handed out as it stands when the answer to FetchDeferredLink comes; empty unless set.
    std::string deferredLink;
    int activations = 0;

private:
    bool _initialized = false;
};

} // namespace engine
