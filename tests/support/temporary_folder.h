#pragma once

#include "engine/base/files.h"

/// A new, empty folder that goes away with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { engine::Files::Remove(_path); }

    const engine::Path& Path() const { return _path; }

private:
    engine::Path _path;
};
