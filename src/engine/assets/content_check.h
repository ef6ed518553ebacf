#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Loads everything that was packed, as the game would, and lists what is wrong. The build runs it.
/// Built-in content is checked before any bundle is mounted, since it must work before the first download.
class ContentCheck {
public:
    static std::vector<std::string> Run();

    // For the ParseText of a field and for Component::CheckContent. While a check runs these throw DataError for a name
    // that does not exist; otherwise, and for an empty name, they do nothing.
    static void RequireAsset(std::string_view kind, std::string_view name);
    static void RequireText(std::string_view key);
};

} // namespace engine
