/*
 * Resolves names against the documents folder and reads or writes whole files there in one go.
 */
#include "data/assets/file_manager.h"

engine::Path FileManager::pathForDocumentsFile(std::string_view filename)
{
    return engine::Folders::Data().parent_path() / filename;
}

std::filesystem::directory_entry FileManager::GetDirInfo(std::string_view dir)
{
    return std::filesystem::directory_entry{pathForDocumentsFile(dir).parent_path()};
}

// Takes a complete path, unlike the other methods, and does not put the documents folder in front.
// Folders that exist already are no error.
void FileManager::CreateFolder(const engine::Path& path)
{
    std::filesystem::create_directories(path.parent_path());
}

bool FileManager::IsExistFile(std::string_view filename)
{
    return engine::Files::Exists(pathForDocumentsFile(filename));
}

void FileManager::writeStringToFile(const std::string& data, std::string_view filename)
{
    engine::Files::Write(pathForDocumentsFile(filename), data + "\n");
}

std::optional<std::string> FileManager::readStringFromFile(std::string_view filename)
{
    std::optional<std::string> text = engine::Files::Read(pathForDocumentsFile(filename));
    // Strips inner line ends too: "a\nb" is written as "a\nb\n" and comes back as "ab".
    if (text)
        std::erase_if(*text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}
