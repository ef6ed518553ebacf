#pragma once

#include "core/prelude.h"

#include <array>

/// The three lines of a track, as `CarPath::lineColors` is indexed.
ENGINE_ENUM(WayPointPivot, Left, Center, Right);

class CarPath;
class ZantoCarWaypoint;
namespace engine {
class Camera;
class LineRenderer;
enum class Key;
enum class LoadMode;
} // namespace engine

/// Edits the car track on its object in a scene opened for editing: walk its way points with the keyboard, move
/// them over the ground, widen, raise, add and delete them, add sub paths and reverse the track, while the lines,
/// markers, speed bars and a text overlay show the result. It changes the running scene only and writes no file;
/// in a scene that the game loads it removes itself.
class PathMaker : public Component {
public:
    static constexpr float timeToMaxSpeed = 0.5f;
    static constexpr float maxSpeedPerSec = 30.0f;
    static constexpr float labelWidth = 150.0f;
    static constexpr float labelHeight = 20.0f;
    static constexpr int kCursorPoints = 10;

    /// The scene that a developer opens for editing: its own loading leaves the editors in it at work.
    static void AllowEditingIn(std::string scene) { *editingScene = std::move(scene); }
    void OnSceneLoaded(const std::string& scene, engine::LoadMode mode);
    bool IsRunning() const { return running && IsEnabled(); }
    static Color GetSpeedColr(float speedRatio, float minSpeedRatio);

    bool editMode = true;
    bool running = false;
    OptionalRef<CarPath> carPath;
    OptionalRef<engine::Camera> cam;
    std::vector<Ref<engine::LineRenderer>> lines;
    OptionalRef<SceneObject> cursor;
    std::vector<Ref<SceneObject>> cursorPoints;
    OptionalRef<ZantoCarWaypoint> selectedWaypoint;
    int32_t selectedSubPath = 0;
    float speed_Up = 0;
    float speed_Down = 0;
    float speed_Left = 0;
    float speed_Right = 0;
    std::string objectNamePrefix = "PathMaker_";
    Vec2 oldPos{};

private:
    void InitSpeed() { speed_Up = speed_Down = speed_Left = speed_Right = 0; }
    Ref<SceneObject> CreateArrowMark(const std::string& suffix, Color color, float size, bool isCursor);
    /// Ramps `val` up while the key is held; otherwise drains `valInv` by it and zeroes it.
    static void UpdateKey(engine::Key key, float& val, float& valInv, float limit, float timeToMax);
    bool UpdateMovingWalk();
    void SelectWaypoint(const Ref<ZantoCarWaypoint>& mcw);
    bool CursorMoveOnGround(Vec3 move);
    void UpdateCursor();
    void UpdateSpeedBar(int pathIndex);
    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void _StartUp();
    void _Redraw(int pathIndex);
    bool _ViewKeys();
    void _Zoom();
    bool _Widen();
    bool _ActionKeys();
    void _MoveCursor();
    void _PlaceCursorPoints();
    void _QueueWalk(bool prev);
    Ref<SceneObject> _Make(const std::string& suffix, const Ref<SceneObject>& parent);
    Ref<engine::LineRenderer> _Line(const std::string& suffix, Color start, Color end, float startWidth,
                                    float endWidth);
    /// What the overlay shows, every frame.
    void _DrawOverlay() const;

    static inline Global<std::string> editingScene;
    OptionalRef<SceneObject> cursorLeft;
    OptionalRef<SceneObject> cursorRight;
    OptionalRef<SceneObject> pathMakerRoot;
    OptionalRef<SceneObject> speedBarRoot;
    std::vector<Ref<engine::LineRenderer>> speedBars;
    std::vector<Vec3> movingWalk;
    OptionalRef<ZantoCarWaypoint> reserveSelectedWaypoint;
    std::string howToUse;
    bool showHowToUse = true;
    bool showSpeedBar = false;

    ENGINE_COMPONENT(PathMaker, Component, objectNamePrefix)
};
