// Reads any JSON as the server constants, and works a price out from them.
#include "data/master/global_value.h"
#include "engine/base/log.h"

#include <boost/json/parse.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::PrintFrom(engine::LogLevel::Exception);
    boost::json::error_code error;
    const boost::json::value json = boost::json::parse({reinterpret_cast<const char*>(data), size}, error);
    if (!error) {
        try {
            GlobalValue::Instance()->ParseJson(json);
        } catch (const engine::DataError&) {
            // A constant out of range refuses the whole object.
        }
        GlobalValue::Instance()->GetPvPBoxCoolTimeGem(TimeSpan::FromSeconds(86400));
    }
    return 0;
}
