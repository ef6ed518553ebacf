#pragma once

#include "core/singleton.h"

#include <deque>

namespace MasterData {
struct MasterContentsGuide;
}

/// One guide waiting for its presentation, or being presented. Its kinds are built by the checkers.
class ContentsGuideDataBase {
public:
    ContentsGuideDataBase(Shared<MasterData::MasterContentsGuide> data, OptionalRef<SceneObject> object = {});
    virtual ~ContentsGuideDataBase() = default;

    uint32_t ID() const;
    const std::string& TYPE() const;
    virtual bool ShowOnce() const { return true; }
    /// Runs right before the presentation.
    virtual void PrePlayAction() {}
    /// Plays the presentation and calls `callback` when it is over, on every path.
    virtual void PlayUnlockAction(Callback<> callback) = 0;
    /// Puts the target into the state that the conditions give.
    virtual void UpdateTarget() = 0;

    Shared<MasterData::MasterContentsGuide> tableData;
    OptionalRef<SceneObject> target;
};

/// Plays the presentations of the guides one at a time: each time, the oldest of the first kind in `guideTypes` that
/// has one waiting. A guide that shows once leaves the run's guide table as it is queued, so it is never queued twice.
/// The first presentation waits for the end of the frame, so that what the screens queue together plays in order.
class ContentsUnlockManager : public Singleton<ContentsUnlockManager> {
public:
    using Entry = Shared<ContentsGuideDataBase>;

    void AddShowContents(const std::string& type, Entry data);
    /// Each under its own kind; stops, without starting the presentations, at the first one shown before.
    void AddShowContents(const std::vector<Entry>& datas);
    int RemainContentsGuideCount() const;
    /// Whether a presentation of the guide waits or is playing.
    bool IsWaiting(uint32_t id) const;

    bool ActiveSystem = true;
    /// The order in which the kinds are presented.
    std::vector<std::string> guideTypes;

private:
    /// The first kind of `guideTypes` that has entries waiting; empty when there is none.
    std::string GetShowType() const;
    void OnDeactivate() override { _showing = _busy = false; }
    bool _Queue(const std::string& type, Entry data);
    void _StartShowing();
    Routine _ShowContentsGuide();
    void _OnPlayed()
    {
        _busy = false;
        _playing = 0;
    }

    std::map<std::string, std::deque<Entry>> showlist;
    RoutineHandle ShowRoutine;
    uint32_t _playing = 0;
    bool _showing = false;
    bool _busy = false;

    ENGINE_COMPONENT(ContentsUnlockManager, Component, ActiveSystem, guideTypes)
};
