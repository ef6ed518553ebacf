#pragma once

#include <string>
#include <string_view>

/// Fills one master table from a text: `LoadMasterTable("master_bgm", "ID,Name\n1,Lobby\n")`.
void LoadMasterTable(std::string_view name, std::string_view csv);

/// Builds the indexes and the runtime tables from what the master tables hold, as the end of a download does.
void IndexMasterData();

/// The sample tables, packed as the content server hands them out.
std::string SampleMasterArchive();

/// Loads and indexes all sample tables at once, without a server.
void LoadSampleMasterData();
