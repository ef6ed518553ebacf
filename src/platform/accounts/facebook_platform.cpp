/*
 * Signs the player in through the device's social service and keeps two results: the user id,
 * which names the account, and the token, which proves it. Sign-in first makes sure that the
 * service is initialized, then reuses an open session or asks for a new one. Both ways end in one
 * handler that stores the id and token, so Login4Platform has to succeed before _Identify or
 * ProveIdentity has a token to put into a request.
 */
#include "platform/accounts/facebook_platform.h"

#include "engine/device/device.h"
#include "net/web/requests/account_requests.h"

using engine::Device::Social;

ENGINE_REGISTER(FacebookPlatform)

void FacebookPlatform::InitFaceBookPlatform(Callback<bool> callback)
{
    if (Social().IsInitialized())
        return callback(true);
    // The state is asked again once Initialize calls back, because being called back does not by
    // itself mean that the client is ready.
    Social().Initialize(Unowned{[callback] {
        if (!Social().IsInitialized())
            Debug::Log("[Platform]", "Failed to Initialize the Facebook SKD");
        callback(Social().IsInitialized());
    }});
}

bool FacebookPlatform::IsAlreadyLoginPlatform() const
{
    return Social().IsAuthenticated();
}

void FacebookPlatform::Login4Platform(Callback<bool> loginCallback)
{
    const auto signIn = [this, loginCallback](bool initialized) {
        if (initialized)
            _Login4Platform(loginCallback);
        else
            loginCallback(false);
    };
    InitFaceBookPlatform({this, signIn});
}

void FacebookPlatform::_Login4Platform(const Callback<bool>& loginCallback)
{
    const auto finish = [this, loginCallback](const engine::SignInResult& result) {
        if (result.success) {
            _token = Social().Proof();
            platform_id = Social().UserId();
        } else if (result.error.empty()) {
            Debug::Log("[Platform]", "[Facebook] login canceled by user");
        } else {
            Debug::LogFormat("[Platform]", "[Facebook] login error : {0}", result.error);
        }
        loginCallback(result.success);
    };
    // An open session skips Authenticate but still goes through finish, so this object gets its
    // token and id even when the sign-in dates from before it existed.
    if (IsAlreadyLoginPlatform())
        finish({.success = true});
    else
        Social().Authenticate({"public_profile", "email", "user_friends"}, {this, finish});
}

void FacebookPlatform::LogoutPlatform()
{
    if (IsAlreadyLoginPlatform())
        Social().SignOut();
}

bool FacebookPlatform::ProveIdentity(REQ_MIGRATION_PLATFORM& link)
{
    link.auth_code = _token;
    return true;
}

void FacebookPlatform::GetFriends(Callback<bool> callback) const
{
    if (IsAlreadyLoginPlatform())
        Social().Query("/me/friends?fields=id,name,picture", std::move(callback));
}

// Awaited at once by the owner of the record, which outlives it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Routine FacebookPlatform::_Identify(REQ_LOGIN& login)
{
    login.auth_code = _token;
    co_return;
}
