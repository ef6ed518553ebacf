#pragma once

#include "core/prelude.h"

// Each of the small scenes between the launch and the lobby has one controller, which does its work once.
//
//     Bootstrap -> Title -> Login -> NoticeBoard -> the hideout with Lobby
//
// From Login on they load behind the title popup.

class LogSystem;

/// The first scene. It also holds the persistent objects, which this sets up from the settings.
class BootstrapSceneController : public Component {
    void OnCreate() override;
    void OnFirstFrame() override;

    Ref<LogSystem> logSystem;

    ENGINE_COMPONENT(BootstrapSceneController, Component, logSystem)
};

/// Applies the stored settings and shows the publisher's logo, unless the game is only starting over from here.
class TitleSceneController : public Component {
    void OnFirstFrame() override;
    void _OpenCIPopup();
    void _EndBootstrap();

    ENGINE_COMPONENT(TitleSceneController, Component)
};

/// Brings the tutorials up to date, then hands over to a forced one or loads the hideout.
class NoticeBoardSceneController : public Component {
    void OnFirstFrame() override { StartRoutine(ForcedTutorialSync()); }
    Routine ForcedTutorialSync();
    bool _ResumeLeagueBattle();
    bool _StartForcedStep();

    ENGINE_COMPONENT(NoticeBoardSceneController, Component)
};

/// Tells the title that the lobby is in.
class LobbySceneController : public Component {
    void OnFirstFrame() override;

    ENGINE_COMPONENT(LobbySceneController, Component)
};

/// The empty scene between two heavy ones: frees what the last one loaded and puts up the loading page.
class TempLoadingSceneController : public Component {
    void OnFirstFrame() override;
    static void _ShowLoadingPopup();
    static void _ChangeScene();
    static void _ChangeZone();

    ENGINE_COMPONENT(TempLoadingSceneController, Component)
};

class RestartGameSecenController : public Component {
    void OnFirstFrame() override;
    /// Back to the title, with the managers as they are.
    void RestartGame();
    /// Back to the first scene, with nothing kept.
    void ForceRestartGame();
    void _DestroyPersistentObjects();

    ENGINE_COMPONENT(RestartGameSecenController, Component)
};
