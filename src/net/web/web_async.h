#pragma once

#include "core/prelude.h"
#include "engine/net/http.h"

struct RequestState {
    engine::HttpRequest webRequest;
    /// Empty unless the request succeeded.
    Shared<engine::HttpTransfer> webResponse;
    std::string errorMessage;
};

/// One plain web request for a routine to await, with its outcome noted and logged. It must outlive the wait.
class WebAsync {
public:
    /// Neither mode blocks the frame; they differ in what they log.
    Routine GetResponse(engine::HttpRequest webRequest, bool useAsync = true);
    /// Finds out whether an address leads nowhere: to a 404, or to a host without a name.
    Routine CheckForMissingURL(std::string url);

    bool isResponseCompleted = false;
    RequestState requestState;
    bool isURLcheckingCompleted = false;
    bool isURLmissing = false;
};
