#pragma once

// What the servers are, what time it is, and how far away they are.

#include "net/web/was_request.h"

using REQ_GET_SERVER_INFO = REQ_Base;
using WAS_GET_SERVER_INFO = WASRequest<WASAPI::GET_SERVER_INFO, REQ_GET_SERVER_INFO, Attempts::One>;

using REQ_GET_CURRENT_DATETIME = REQ_Base;
using WAS_GET_CURRENT_DATETIME = WASRequest<WASAPI::GET_CURRENT_DATETIME, REQ_GET_CURRENT_DATETIME, Attempts::Three>;

using REQ_GET_ERRNO = REQ_Base;
using WAS_GET_ERRNO = WASRequest<WASAPI::GET_ERRNO, REQ_GET_ERRNO, Attempts::One>;

struct REQ_SEND_RTT : REQ_Base {
    uint32_t rtt = 0;          ///< milliseconds
    uint32_t network_type = 0; ///< a NetworkReachability
    ENGINE_RECORD(REQ_SEND_RTT, rtt, network_type)
};
using WAS_SEND_RTT = WASRequest<WASAPI::SEND_RTT, REQ_SEND_RTT, Attempts::One>;
