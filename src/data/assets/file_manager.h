#pragma once

#include "engine/base/files.h"

/// Whole text files in the documents folder, which is the parent of the data folder.
class FileManager {
public:
    static engine::Path pathForDocumentsFile(std::string_view filename);
    /// The folder that holds `dir`.
    static std::filesystem::directory_entry GetDirInfo(std::string_view dir);
    /// Creates the folder that `path` lies in.
    static void CreateFolder(const engine::Path& path);
    static bool IsExistFile(std::string_view filename);

    /// Adds a line end. Throws std::system_error.
    static void writeStringToFile(const std::string& data, std::string_view filename);
    /// Without any line ends. Nothing when there is no such file.
    static std::optional<std::string> readStringFromFile(std::string_view filename);
};
