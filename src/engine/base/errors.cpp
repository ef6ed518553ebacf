/*
 * Throws for empty handles and logs whatever exception a boundary has caught.
 */
#include "engine/base/errors.h"

#include "engine/base/log.h"
#include "engine/base/type_name.h"

namespace engine {

void ThrowEmptyReference(const std::type_info& handle)
{
    throw EmptyReference("Went through an empty " + FullTypeName(handle));
}

void LogCaughtException(std::string_view where)
{
    try {
        // Rethrowing recovers the current exception's type for the handlers below; with no
        // exception in flight it would end the program.
        throw;
    } catch (const std::exception& error) {
        Log::Write({LogLevel::Exception, ShortTypeName(typeid(error)) + ": " + error.what(), std::string{where}});
    } catch (...) {
        Log::Write({LogLevel::Exception, "Unknown exception", std::string{where}});
    }
}

} // namespace engine
