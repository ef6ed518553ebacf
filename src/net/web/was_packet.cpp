/*
 * Carries one web call from its registration with the client to its removal. Registration installs
 * the default error handlers and fills the common keys, and the body is written out anew whenever
 * its text is asked for, so later changes to it still count. A reply is parsed by SetResponse and
 * must be there before Recv, which has it read and then raises either the success or the error
 * event. Fail is the other way out and raises the network-error event. Both ways end in EraseMe.
 */
#include "net/web/was_packet.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "core/radio_station.h"
#include "core/util.h"
#include "core/zanto_answer.h"
#include "engine/base/numbers.h"
#include "net/web/local_user_data.h"
#include "net/web/request_json.h"
#include "net/web/secrets.h"
#include "net/web/was_client.h"
#include "net/web/was_functions.h"

#include <boost/json.hpp>

namespace {

/// The dialog shows this as its error code.
constexpr char kUnreadableReply[] = "Unreadable reply";

// Writes the common and the own keys in the order that the body asks for. A body without own keys
// has a null ownType and yields the common ones alone.
std::string Write(const auto& body, RequestJson::Credentials credentials)
{
    RequestJson json(credentials);
    if (body.commonKeysFirst)
        json.AddFields(engine::TypeOf<REQ_Base>(), body.common);
    if (body.ownType)
        json.AddFields(*body.ownType, body.own);
    if (!body.commonKeysFirst)
        json.AddFields(engine::TypeOf<REQ_Base>(), body.common);
    return json.Text();
}

} // namespace

void REQ_Base::UpdateTS()
{
    ts = engine::ToInt(Util::GetTimeStamp());
}

// Read comes through here too, so a value counts as taken even when it turns out to be unreadable.
const boost::json::value& WASReader::Take()
{
    _taken = true;
    return _value;
}

void WASReader::NextReader()
{
    // A value that cannot be read stays unreadable, as a thrown error would end the whole reading.
    _result = WasDataResult::Success();
}

// The stored failure outlives NextReader, so a later reader that succeeds cannot hide it. Rethrown
// here, outside the event, it reaches the catch in ResWASPacket_Defulat_ReadData.
WasDataResult WASReader::Result() const
{
    if (_failure)
        std::rethrow_exception(_failure);
    return _result;
}

bool WASReader::_Read(const engine::TypeInfo& type, void* value)
{
    try {
        engine::ReadJson(Take(), type, value);
        return true;
    } catch (const engine::DataError&) {
        // Thrown from here it would end in the reader's own callback, and the reply would count as read.
        _failure = std::current_exception();
        return false;
    }
}

struct WASPacketBase::Response {
    /// Of a reply that cannot be read only the beginning is logged: it may be anything, and of any size.
    explicit Response(std::string_view text)
        : arena(text.size()),
          tree(boost::json::parse(text, malformed, &arena)),
          forLog(Secrets::Withhold(malformed ? text.substr(0, WASClient::kLoggedUnreadable) : text))
    {
    }

    // The order of these members matters. The tree lives in the arena's memory, so the arena must
    // be built before it and destroyed after it. The parser writes into malformed while the tree
    // is being built, and forLog then reads it, so malformed must already exist by then.
    boost::json::monotonic_resource arena;
    boost::json::error_code malformed;
    boost::json::value tree;
    std::string forLog;
};

WASPacketBase::WASPacketBase() = default;
WASPacketBase::~WASPacketBase() = default;

// The default handlers are added before the caller can add any, which is why the player is told
// first. The api_id must be in the body before InitReqDataUserInfo, which copies it from there to
// API_ID.
void WASPacketBase::_Register(Shared<WASPacketBase> packet, WASAPI api, Body body, Attempts attempts,
                              AfterSuccess after)
{
    WASClient::Instance()->Add(packet);
    packet->SetDefaultWASErrFunction();
    packet->SetDefaultNetErrFunction();
    packet->requestData = body;
    packet->_retryCount = packet->_attempts = int32_t(attempts);
    packet->_afterSuccess = after;
    body.common->api_id = api;
    packet->InitReqDataUserInfo(*body.common);
}

void WASPacketBase::SetDefaultWASErrFunction()
{
    resWasDataErrorFn.Add(&WASFunctions::ResWASPacket_Default_Error);
}

void WASPacketBase::SetDefaultNetErrFunction()
{
    resNetErrorFn.Add([](WASPacketBase& packet) { CEO::Instance()->ShowWaitForServer(packet.responseData); });
}

void WASPacketBase::InitReqDataUserInfo(REQ_Base& reqData)
{
    API_ID = reqData.api_id;
    reqData.account_idx = LocalUserData::Instance()->account_idx;
    reqData.UpdateTS();
}

WASPacketBase& WASPacketBase::OnSuccess(const Callback<WASPacketBase&>& handler)
{
    resWasDataSuccessFn.Add(handler);
    return *this;
}

WASPacketBase& WASPacketBase::OnError(const Callback<const WASObject_Error&>& handler)
{
    resWasDataErrorFn.Add(handler);
    return *this;
}

WASPacketBase& WASPacketBase::OnNetError(const Callback<WASPacketBase&>& handler)
{
    resNetErrorFn.Add(handler);
    return *this;
}

// The handler joins both events. A call that ends in a server error raises only the first, and one
// that ends in Fail only the second.
WASPacketBase& WASPacketBase::OnFailure(const Callback<>& handler)
{
    return OnError(Unowned(handler)).OnNetError(Unowned(handler));
}

// Clearing drops every error handler added so far, not just the default one, so this has to come
// before any OnError on the same request.
WASPacketBase& WASPacketBase::OnErrorInstead(const Callback<const WASObject_Error&>& handler)
{
    resWasDataErrorFn.Clear();
    return OnError(handler);
}

WASPacketBase& WASPacketBase::OnNetErrorInstead(const Callback<WASPacketBase&>& handler)
{
    resNetErrorFn.Clear();
    return OnNetError(handler);
}

// The flag is remembered because the indicator has to be hidden again when the call ends, long
// after this returns.
void WASPacketBase::Send(bool loadingIndicator)
{
    useLoadingIndicator = loadingIndicator;
    if (useLoadingIndicator)
        CEO::Instance()->ShowLoadingIndicator(true);
    WASClient::Instance()->SendPacket(*this);
}

// The default handlers go as well, so a later error shows the player nothing. What PostSuccess
// does is no handler and still happens.
void WASPacketBase::ForgetHandlers()
{
    resReadWasCustomDataFn.Clear();
    resWasDataSuccessFn.Clear();
    resWasDataErrorFn.Clear();
    resNetErrorFn.Clear();
}

// DecreaseRetryCount counts down before it compares: from Three it answers true, true and then
// false, from One false at once. The callId is left alone, so the gateway can recognise the
// repeat.
void WASPacketBase::PrepareToSendAgain()
{
    _retryCount = _attempts;
    requestData.common->UpdateTS();
}

std::string WASPacketBase::BodyText() const
{
    return Write(requestData, RequestJson::Credentials::Written);
}

std::string WASPacketBase::BodyTextForLog() const
{
    return Write(requestData, RequestJson::Credentials::Withheld);
}

// The text is moved into responseData first and parsed from there, as the parameter is empty after
// the move. The tree and the log text are copies, so they survive when Fail later overwrites
// responseData.
void WASPacketBase::SetResponse(std::string text)
{
    responseData = std::move(text);
    _response = std::make_unique<Response>(responseData);
}

// Null also before any reply has come.
const boost::json::value* WASPacketBase::responseJsonData() const
{
    return _response && !_response->malformed ? &_response->tree : nullptr;
}

const std::string& WASPacketBase::ResponseForLog() const
{
    return _response ? _response->forLog : responseData;
}

const boost::json::value* WASPacketBase::FindMember(std::string_view key) const
{
    const boost::json::value* tree = responseJsonData();
    return tree && tree->is_object() ? tree->get_object().if_contains(key) : nullptr;
}

void WASPacketBase::Recv()
{
    if (useLoadingIndicator)
        CEO::Instance()->ShowLoadingIndicator(false);

    // Three outcomes: nothing for a reply that cannot be read, which goes through Fail; a success;
    // or an error sent by the server, which raises the error event and leaves the network-error
    // handlers alone.
    const std::optional<WasDataResult> result = WASFunctions::ResWASPacket_Defulat_ReadData(*this);
    if (!result) {
        // The server may well have acted on the request, so it is not sent again.
        Fail(kUnreadableReply);
        return;
    }
    if (result->isSuccess)
        _CallFnWasSuccess();
    else
        _CallFnWasError(result->wasError);
    EraseMe();
}

void WASPacketBase::Fail(std::string reason)
{
    // The reason must be in place before the event is raised, since the default handler shows
    // responseData to the player.
    responseData = std::move(reason);
    resNetErrorFn.Raise(*this);
    if (useLoadingIndicator)
        CEO::Instance()->ShowLoadingIndicator(false);
    if (_keepUntilAnswered)
        WASClient::Instance()->Keep(*this);
    EraseMe();
}

void WASPacketBase::_CallFnWasSuccess()
{
    resWasDataSuccessFn.Raise(*this);
    PostSuccess();
}

void WASPacketBase::_CallFnWasError(const WASObject_Error& error)
{
    if (resWasDataErrorFn.Empty())
        return;
    Debug::Log(Format("WAS Error! : type:{0}", int(error.type)));
    resWasDataErrorFn.Raise(error);
}

// Runs after every successful reply, even when no success handler was added.
void WASPacketBase::PostSuccess()
{
    switch (_afterSuccess) {
    case AfterSuccess::Nothing: break;
    case AfterSuccess::CurrencyUpdated: RadioStation::CurrencyUpdated(); break;
    case AfterSuccess::MyATKChanged: RadioStation::MyATKChanged(); break;
    case AfterSuccess::AccountCreated: ZantoAnswer::LogCreateNickName(); break;
    }
}

// Called from the packet's own Recv and Fail, so the removal is only reserved here and not done on
// the spot.
void WASPacketBase::EraseMe()
{
    WASClient::Instance()->ReserveRemove(*this);
}
