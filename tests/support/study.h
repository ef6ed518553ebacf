#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// A seeded study: each case plays one seed and notes a figure, and the study's verdict weighs the figures of all its
/// seeds together. Run in one process, the suite judges itself once its last case is over. CTest runs each case in a
/// process of its own and names a folder in `ZANTO_STUDY_FOLDER` where the figures meet; `Balance.SUITE` judges them
/// there after the last case.
class Study {
public:
    using Verdict = std::function<void(const std::vector<float>& figures)>;

    Study(std::string suite, std::vector<uint64_t> seeds, Verdict verdict);

    /// What the case of `seed` found. A case that fails notes nothing, and its study is not judged.
    void Note(uint64_t seed, float figure);
    /// For the suite's TearDownTestSuite: judges the figures noted in this process, if every seed noted one. Where
    /// CTest runs the cases apart, it leaves them to the verdict's own test.
    void JudgeInThisProcess();
    /// For `Balance.SUITE`: judges the figures gathered in the study's folder, or skips while some seed lacks one.
    void JudgeGathered() const;

private:
    static std::optional<std::string> _Folder();

    std::string _suite;
    std::vector<uint64_t> _seeds;
    Verdict _verdict;
    std::vector<std::pair<uint64_t, float>> _noted;
};

/// The figures each on a line, for a verdict's message.
std::string EachFigure(const std::vector<float>& figures);
