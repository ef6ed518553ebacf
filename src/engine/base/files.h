#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

using Path = std::filesystem::path;

/// Where the program keeps its files. By default these follow the XDG conventions.
struct Folders {
    /// For what must survive: saved data, preferences, downloads.
    static Path Data();
    /// For what may be thrown away.
    static Path Temporary();
    /// Puts both under one folder, as "data" and "cache".
    static void Override(const Path& root);
    /// The folder of the running program.
    static Path Program();
};

/// Whole files as strings of bytes. Safe on any thread.
struct Files {
    /// Nothing when the file is missing or unreadable.
    static std::optional<std::string> Read(const Path& path);

    /// Replaces the file in one step, so that a crash or a loss of power leaves the old content or the new, and
    /// clears away the drafts of writers that were killed. Creates missing folders and throws std::system_error on
    /// failure. The files and folders that it makes are the user's alone. A file that holds the bytes already, and
    /// is the user's alone, is left as it is.
    static void Write(const Path& path, std::string_view bytes);
    /// The same for a file of several pieces one after another, written without first being put together.
    static void Write(const Path& path, std::span<const std::string_view> pieces);
    /// Whether Write waits until the disk holds the new content, without which a loss of power may take it. On unless
    /// turned off, as a replay does: what it writes is made again from its record.
    static void SetDurable(bool durable);
    static void Append(const Path& path, std::string_view bytes);

    static bool Exists(const Path& path);
    /// A name for a file to be kept beside others of its kind without taking their place: the path itself when
    /// nothing is there, else the first of PATH.2, PATH.3 ... that is free.
    static Path FreeName(const Path& path);
    /// Removes a file, or a folder with all in it. False when it is still there afterwards.
    static bool Remove(const Path& path);

    /// Whether a name from outside stays inside whatever folder it is joined to: not empty, not absolute, no "..".
    static bool IsContainedName(std::string_view name);
};

} // namespace engine
