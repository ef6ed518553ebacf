#pragma once

#include "lobby/shell/guides/contents_unlock_manager.h"

/// One (guide, object) pair that a screen lays out. The row is looked up once and kept, even after it has left the
/// run's guide table.
struct ContentsGuideData {
    /// Empty when the row was never found.
    Shared<MasterData::MasterContentsGuide> Data() const;

    uint32_t ID = 0;
    OptionalRef<SceneObject> Target;
    mutable Shared<MasterData::MasterContentsGuide> _data;

    ENGINE_RECORD(ContentsGuideData, ID, Target)
};

/// Evaluates its guides whenever it is enabled and whenever progress may have changed, puts their objects into the
/// state that the conditions give, and hands due presentations to the unlock queue.
class ContentsGuideBase : public Component {
public:
    /// One full evaluation.
    void Init();
    /// Evaluates without queueing anything.
    void OnRefresh();
    void AddGuideList(std::vector<ContentsGuideData> guides);
    /// Removes the component when none of its guides has anything left to do.
    void CheckAvailable();

    std::vector<ContentsGuideData> _GuideList;

protected:
    virtual void EnterGuide() {}
    virtual void UpdateGuide() {}
    virtual void UpdateEndGuide() {}

    std::vector<ContentsUnlockManager::Entry> _AvailableGuide;

private:
    bool AvailableDataIsNull() const { return _AvailableGuide.empty(); }
    /// How long an evaluation with nothing left to do waits before the component removes itself.
    static constexpr float kRemoveDelay = 0.1f;

    void OnActivate() override;
    void OnDeactivate() override;
    void _DataRefresh();

    ENGINE_COMPONENT(ContentsGuideBase, Component, _GuideList)
};

class ContentsGuideChecker : public ContentsGuideBase {
public:
    /// Adds a checker with these guides to `parent` and evaluates it at once.
    static bool CreateChecker(SceneObject& parent, std::vector<ContentsGuideData> guides,
                              Ref<ContentsGuideChecker>& script);

private:
    void UpdateGuide() override;
    void UpdateEndGuide() override;

    ENGINE_COMPONENT(ContentsGuideChecker, ContentsGuideBase)
};

/// The entry of a row's kind, or none for a kind that is not known.
ContentsUnlockManager::Entry GetCurrectScript(const ContentsGuideData& guide);
