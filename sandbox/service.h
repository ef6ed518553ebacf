#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sandbox {

class Sandbox;

/// Client settings by name, as they would stand in a settings file.
using ClientSettings = std::map<std::string, std::string>;

/// A stand-in server beside the web server, with a port of its own. It is constructed from the `Sandbox&`
/// when that starts, and destroyed when it stops.
class Service {
public:
    virtual ~Service() = default;

    /// Does whatever work is waiting, without blocking. Called over and over, always from one thread: in a
    /// journey once a frame.
    virtual void Poll() {}
    /// Adds what a client must be told to use this service.
    virtual void AddClientSettings(ClientSettings&) const {}
    /// Whether it keeps back something that it has written to a client, as a test told it to.
    virtual bool HoldsBack() const { return false; }
};

using ServiceFactory = std::function<std::unique_ptr<Service>(Sandbox&)>;

inline std::vector<ServiceFactory>& ServiceFactories()
{
    static std::vector<ServiceFactory> factories;
    return factories;
}

template <class T>
bool RegisterService()
{
    ServiceFactories().push_back([](Sandbox& sandbox) { return std::make_unique<T>(sandbox); });
    return true;
}

} // namespace sandbox

/// Makes every sandbox run a `Type`. Handlers reach it as `call.server.Find<Type>()`.
#define SANDBOX_SERVICE(Type) [[maybe_unused]] static const bool registered##Type = ::sandbox::RegisterService<Type>();
