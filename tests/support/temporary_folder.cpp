/*
 * Creates a uniquely named folder through mkdtemp, which writes the final name into the pattern
 * itself.
 */
#include "support/temporary_folder.h"

#include <cstdlib>

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "zanto-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot create " + pattern);
    _path = pattern;
}
