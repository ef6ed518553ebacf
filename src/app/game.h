#pragma once

#include <filesystem>
#include <string>

/// Starts the client with the current settings. Its first scene then runs with the application's frames.
void StartGame();

/// Puts one template on the screen in place of the game, with all content at hand and no server.
void ShowTemplate(const std::string& name);

/// Opens one scene in place of the game, with all content at hand and no server.
void ShowScene(const std::string& name);

/// Whether a data folder holds what an earlier run saved, which a replay of a run recorded on it would not have. The
/// sandbox that scripts/play starts keeps its accounts in the folder's "sandbox", which the client never reads.
bool HoldsSavedData(const std::filesystem::path& folder);
