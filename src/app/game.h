#pragma once

#include <string>

/// Starts the client with the current settings. Its first scene then runs with the application's frames.
void StartGame();

/// Puts one template on the screen in place of the game, with all content at hand and no server.
void ShowTemplate(const std::string& name);

/// Opens one scene in place of the game, with all content at hand and no server.
void ShowScene(const std::string& name);
