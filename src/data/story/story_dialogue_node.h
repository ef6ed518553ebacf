#pragma once

#include "core/prelude.h"

#include <deque>

namespace MasterData {
struct MasterDialogueData;
}

/// A conversation, used up line by line as it is played.
class StoryDialogueNode {
public:
    using Line = Shared<MasterData::MasterDialogueData>;

    /// None once the conversation is over.
    Line Current() const { return _dataQue.empty() ? nullptr : _dataQue.front(); }
    bool isFinished() const { return _dataQue.empty(); }

    void Next()
    {
        if (!_dataQue.empty())
            _dataQue.pop_front();
    }

    void AddDialogueData(Line data) { _dataQue.push_back(std::move(data)); }

    /// Makes each line give way to the next by itself, after so many seconds.
    void SetAutoData(float duration)
    {
        _isAutoFinish = true;
        _duration = duration;
    }

    bool IsAutoFinish() const { return _isAutoFinish; }
    float Duration() const { return _duration; }

    /// The same lines, waiting for taps.
    Shared<StoryDialogueNode> GetClone() const
    {
        auto copy = Make<StoryDialogueNode>();
        copy->_dataQue = _dataQue;
        return copy;
    }

private:
    std::deque<Line> _dataQue;
    float _duration = 0;
    bool _isAutoFinish = false;
};
