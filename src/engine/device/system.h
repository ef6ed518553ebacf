#pragma once

#include "engine/base/callback.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The operating system and what it knows of the device.
class System {
public:
    virtual ~System() = default;

    virtual std::string Model() const = 0;
    virtual std::string NameAndVersion() const = 0;
    virtual std::string UniqueId() const = 0;
    virtual std::string AdvertisingId() const = 0;
    /// A code such as "ko".
    virtual std::string Language() const = 0;
    /// Hands a web or store address to the browser. Any other kind of address is refused.
    virtual void OpenUrl(const std::string& url) = 0;
};

/// The phone's side of the application: its methods are called by name, and it answers by name with one text.
class NativeBridge {
public:
    using Receiver = Callback<const std::string&, const std::string&>;

    virtual ~NativeBridge() = default;

    virtual void SetReceiver(Receiver receiver) = 0;
    virtual void Call(const std::string& method, const std::vector<int64_t>& arguments) = 0;
};

/// The players' community, which opens over the game.
class CommunityPage {
public:
    virtual ~CommunityPage() = default;

    virtual void SetListeners(Callback<> opened, Callback<> closed) = 0;
    /// `language` is a code such as "ko": the page speaks the game's language rather than the device's.
    virtual void OpenHome(const std::string& language) = 0;
};

} // namespace engine
