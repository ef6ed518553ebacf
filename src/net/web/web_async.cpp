/*
 * Runs one web request as a routine and leaves the outcome in the object's public fields for the
 * caller to look at. The URL check is built on the same request routine and shares its
 * requestState, so one object serves one request at a time.
 */
#include "net/web/web_async.h"

#include "core/debug.h"
#include "engine/base/text.h"

namespace {

void Log(const std::string& message)
{
    Debug::Log("[WebAsync]", "[WebAsync] " + message);
}

} // namespace

Routine WebAsync::GetResponse(engine::HttpRequest webRequest, bool useAsync)
{
    // Cleared before the first wait, so that nobody polling the flag takes the previous request's
    // outcome for this one.
    isResponseCompleted = false;
    requestState = {.webRequest = webRequest};
    co_await engine::NextFrame();

    const Shared<engine::HttpTransfer> transfer = engine::Http::Start(webRequest);
    co_await transfer;
    // Set for failures too; an empty errorMessage is what marks a success.
    isResponseCompleted = true;
    if (!transfer->Failed()) {
        requestState.webResponse = transfer;
        co_return;
    }

    if (useAsync && transfer->TimedOut())
        Log(Format("Time Out : {0}", webRequest.url));
    Log(Format("Exception {0} : {1}", useAsync ? "RespCallback" : "GetResponse", transfer->Error()));
    requestState.errorMessage = "From callback, " + transfer->Error();
    Log(Format("Error message while getting response from request '{0}': {1}", webRequest.url,
               requestState.errorMessage));
}

Routine WebAsync::CheckForMissingURL(std::string url)
{
    isURLcheckingCompleted = false;
    co_await GetResponse({.url = url, .method = "HEAD"});

    const std::string& error = requestState.errorMessage;
    // The outcome is judged by searching the error text. An error with neither mark, such as a
    // lost connection, leaves the URL counted as present and is only logged.
    isURLmissing = engine::Contains(error, "404") || engine::Contains(error, engine::HttpTransfer::kUnknownHost);
    if (!error.empty() && !isURLmissing)
        Log(Format("Error trying to verify if URL '{0}' exists: {1}", url, error));
    isURLcheckingCompleted = true;
}
