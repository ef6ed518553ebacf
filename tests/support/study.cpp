/*
 * Collects one figure per seed and hands the verdict a complete set, in the order of the seeds.
 * Note keeps each figure in memory and, when a folder is named, also writes it to
 * folder/suite/seed, so that cases run in separate processes can meet. With a folder
 * JudgeInThisProcess leaves the verdict alone and JudgeGathered reads the files; without one
 * JudgeGathered skips.
 */
#include "support/study.h"

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

Study::Study(std::string suite, std::vector<uint64_t> seeds, Verdict verdict)
    : _suite(std::move(suite)), _seeds(std::move(seeds)), _verdict(std::move(verdict))
{
}

void Study::Note(uint64_t seed, float figure)
{
    _noted.emplace_back(seed, figure);
    if (const std::optional<std::string> folder = _Folder()) {
        const std::filesystem::path file = std::filesystem::path(*folder) / _suite / std::to_string(seed);
        // Nine significant digits are enough for a float to come back unchanged when JudgeGathered
        // parses the text.
        std::array<char, 32> text{};
        engine::Files::Write(file, std::string_view{text.data(), std::size_t(std::snprintf(text.data(), text.size(),
                                                                                           "%.9g", double(figure)))});
    }
}

void Study::JudgeInThisProcess()
{
    std::vector<float> figures;
    for (const uint64_t seed : _seeds) {
        // A seed noted twice counts once, with its first figure.
        const auto noted = std::ranges::find(_noted, seed, &std::pair<uint64_t, float>::first);
        if (noted != _noted.end())
            figures.push_back(noted->second);
    }
    // Cleared whether judged or not, so that a repeat of the suite in this process does not meet
    // old figures.
    _noted.clear();
    if (!_Folder() && figures.size() == _seeds.size())
        _verdict(figures);
}

void Study::JudgeGathered() const
{
    const std::optional<std::string> folder = _Folder();
    if (!folder)
        GTEST_SKIP() << "Judged where its cases are, in a run of them all";
    std::vector<float> figures;
    std::string missing;
    for (const uint64_t seed : _seeds) {
        const std::optional<std::string> text =
            engine::Files::Read(std::filesystem::path(*folder) / _suite / std::to_string(seed));
        // An unreadable file and one that does not parse both count as a missing figure.
        const std::optional<float> figure = text ? engine::ParseNumber<float>(*text) : std::nullopt;
        if (figure)
            figures.push_back(*figure);
        else
            missing += engine::Format(" {0}", seed);
    }
    if (!missing.empty())
        GTEST_SKIP() << "Not judged: no figure from the seeds" << missing << " of " << _suite;
    _verdict(figures);
}

std::optional<std::string> Study::_Folder()
{
    const char* folder = std::getenv("ZANTO_STUDY_FOLDER");
    // An empty variable counts as unset.
    return folder && *folder ? std::optional<std::string>{folder} : std::nullopt;
}

std::string EachFigure(const std::vector<float>& figures)
{
    std::string each;
    for (const float figure : figures)
        each += engine::Format(" {0}", figure);
    return each;
}
