#pragma once

#include "support/temporary_folder.h"

#include <cstdint>
#include <string>
#include <vector>

/// The packed sample content with so many guns: the sample's, and copies of them under new ids.
class ContentWithGuns {
public:
    explicit ContentWithGuns(size_t guns);

    /// A content folder for the sandbox.
    const engine::Path& Path() const { return _folder.Path(); }
    /// The ids of all the guns, the sample's first.
    const std::vector<uint32_t>& Guns() const { return _guns; }

private:
    std::string _WithMoreGuns(const std::string& csv, size_t guns);

    TemporaryFolder _folder;
    std::vector<uint32_t> _guns;
};
