#pragma once

#include "engine/base/json.h"
#include "net/protocol/was_api.h"
#include "net/web/was_error.h"

class WASPacketBase;

/// Texts and lists that the sender leaves unset go out as null.
using OptionalText = std::optional<std::string>;
template <class T>
using OptionalList = std::optional<std::vector<T>>;

/// What every request body carries after its own keys. These are filled when the request is created.
struct REQ_Base {
    WASAPI api_id{};
    uint64_t account_idx = 0;
    int32_t ts = 0; ///< the server's time, in seconds since 1970

    static constexpr bool kCommonKeysFirst = false;

    void UpdateTS();
    /// A body hides this to fill keys or add handlers of its own when its request is created.
    void Init(WASPacketBase&) {}

    ENGINE_RECORD(REQ_Base, api_id, account_idx, ts)
};

/// A body that the gateway expects to begin with the common keys.
struct REQ_CommonKeysFirst : REQ_Base {
    static constexpr bool kCommonKeysFirst = true;
};

/// One member of a reply that the dispatcher does not know, offered to the request's own readers.
/// A value that nobody reads is searched for known keys.
class WASReader {
public:
    WASReader(std::string_view key, const boost::json::value& value) : key(key), _value(value) {}

    const std::string_view key;

    /// Nothing when the value is no `T`, which makes the whole reply unreadable.
    template <class T>
    std::optional<T> Read()
    {
        T value{};
        return _Read(engine::TypeOf<T>(), &value) ? std::optional<T>(std::move(value)) : std::nullopt;
    }

    /// The value as it came, for `UserData::ParseJson` and the like.
    const boost::json::value& Take();
    /// Stops the reading, as if the server had sent this error.
    void Fail(MasterData::WASObject_Error error) { _result = WasDataResult::Failure(std::move(error)); }

    bool WasTaken() const { return _taken; }
    /// Begins the next reader's turn: an earlier reader's `Fail` no longer counts.
    void NextReader();
    /// The last reader's answer. Throws what went wrong in its `Read`.
    WasDataResult Result() const;

private:
    bool _Read(const engine::TypeInfo& type, void* value);

    const boost::json::value& _value;
    bool _taken = false;
    WasDataResult _result;
    std::exception_ptr _failure;
};

enum class Attempts { One = 1, Three = 3 };

/// What follows the success handlers of a request.
enum class AfterSuccess { Nothing, CurrencyUpdated, MyATKChanged, AccountCreated };

/// One call of the web API, from its creation to the frame after its reply. `WASClient` owns it; keep a `Ref` to
/// it across frames. Handlers belong to their owners: a reply to a screen that has gone updates the profile and
/// calls nothing.
class WASPacketBase : public engine::Object {
public:
    using WASObject_Error = MasterData::WASObject_Error;

    ~WASPacketBase() override;

    /// Runs once the reply has been stored in the profile.
    WASPacketBase& OnSuccess(const Callback<WASPacketBase&>& handler);
    /// Runs after the error has been shown to the player.
    WASPacketBase& OnError(const Callback<const WASObject_Error&>& handler);
    /// Runs after the last attempt has failed and the player has been told; `responseData` says why.
    WASPacketBase& OnNetError(const Callback<WASPacketBase&>& handler);
    /// Runs in both cases, for whoever only has to stop waiting.
    WASPacketBase& OnFailure(const Callback<>& handler);
    /// As `OnError` and `OnNetError`, in place of telling the player.
    WASPacketBase& OnErrorInstead(const Callback<const WASObject_Error&>& handler);
    WASPacketBase& OnNetErrorInstead(const Callback<WASPacketBase&>& handler);

    /// Hands over the value of a reply key of this call's own, at any depth, as it is met.
    template <class T>
    WASPacketBase& OnKey(std::string key, Callback<const T&> handler)
    {
        resReadWasCustomDataFn.Add(Unowned([key = std::move(key), handler](WASReader& reader) {
            if (const std::optional<T> value = reader.key == key ? reader.Read<T>() : std::nullopt)
                handler(*value);
        }));
        return *this;
    }

    void Send(bool loadingIndicator = true);

    /// For a call whose effect the player must not lose, as the end of a battle: once every attempt has failed, and
    /// its handlers have run, the client keeps it and sends it again, with the same call id, until the server answers
    /// (`WASClient::SendKeptCalls`). The server acts on it once, and a reply that was lost is answered again.
    WASPacketBase& KeepUntilAnswered()
    {
        _keepUntilAnswered = true;
        return *this;
    }
    /// Drops every handler but those that store the reply's known keys: the screens that sent it are gone.
    void ForgetHandlers();
    /// Before it is sent again: the attempts that it started with, and the time of now.
    void PrepareToSendAgain();

    /// For success handlers: a top-level member of the reply, or an empty `T` when there is none.
    template <class T>
    T Reply(std::string_view key) const
    {
        T value{};
        if (const boost::json::value* member = FindMember(key))
            engine::ReadJson(*member, value);
        return value;
    }
    const boost::json::value* FindMember(std::string_view key) const;

    Event<WASReader&> resReadWasCustomDataFn;
    Event<WASPacketBase&> resWasDataSuccessFn;
    Event<const WASObject_Error&> resWasDataErrorFn;
    Event<WASPacketBase&> resNetErrorFn;

    WASAPI API_ID{};
    int32_t UID = 0;
    /// Stays the same on every attempt, so that the gateway answers a repeat without acting twice.
    std::string callId;
    bool useLoadingIndicator = false;
    /// The reply's text, or what went wrong on the network.
    std::string responseData;

    // The client's side.

    /// The body as it is posted, or as it is logged: without the values of credentials.
    std::string BodyText() const;
    std::string BodyTextForLog() const;
    /// Takes a reply's text and parses it.
    void SetResponse(std::string text);
    /// Null when the reply is not JSON.
    const boost::json::value* responseJsonData() const;
    const std::string& ResponseForLog() const;
    /// Stores the reply, runs the handlers and retires the request.
    void Recv();
    /// Runs the network-error handlers and retires the request.
    void Fail(std::string reason);
    /// Uses up an attempt and tells whether any remain.
    bool DecreaseRetryCount() { return --_retryCount > 0; }

protected:
    /// Where the body is and how it is written.
    struct Body {
        REQ_Base* common;
        const engine::TypeInfo* ownType; ///< null without own keys
        const void* own;
        bool commonKeysFirst;
    };

    WASPacketBase();
    static void _Register(Shared<WASPacketBase> packet, WASAPI api, Body body, Attempts attempts, AfterSuccess after);

private:
    struct Response;

    void SetDefaultWASErrFunction();
    void SetDefaultNetErrFunction();
    void InitReqDataUserInfo(REQ_Base& reqData);
    void _CallFnWasSuccess();
    void _CallFnWasError(const WASObject_Error& error);
    void PostSuccess();
    void EraseMe();

    Body requestData{};
    std::unique_ptr<Response> _response;
    int32_t _retryCount = 0;
    int32_t _attempts = 0;
    bool _keepUntilAnswered = false;
    AfterSuccess _afterSuccess = AfterSuccess::Nothing;
};
